#pragma once
// Makes a button feel alive: it grows a little and brightens while the pointer is over it, sinks and
// darkens while held down, and clicks with the interface's button sound. Put it on the button's object,
// after the Button. It runs on real frame time, so it works over a paused game.
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class ButtonFeedback : public engine::Behaviour {
public:
    /// Scale while the pointer is over the button, and while it holds it down.
    static constexpr float HoverScale = 1.06f;
    static constexpr float PressScale = 0.92f;
    /// How quickly the scale follows: the fraction left after one second is e^-speed. [Units: 1/s]
    static constexpr float Speed = 20.f;

    /// The image tinted with the state; its colour at the feedback's first frame is the colour at rest.
    /// None: only the scale changes.
    engine::Ref<engine::Image> image;

    /// The pointer is over the button (or holds it down).
    bool hovered() const { return hovered_; }

protected:
    /// Finds the button on this object and listens to its clicks for the sound.
    void Awake() override;
    /// Takes the image's colour at rest.
    void Start() override;
    void Update() override;
    /// Back to rest, so that a button shown again does not keep its old state.
    void OnDisable() override;

private:
    bool PointerIsOver() const;

    engine::Ref<engine::Button> button;
    engine::Color restColor{1.f};
    bool started = false;
    bool hovered_ = false;
};
