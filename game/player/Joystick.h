#pragma once
// The on-screen joystick's input arithmetic, shared by its variants. It sits on the joystick's
// user-interface rectangle, gets no pointer events from the user-interface system and has no Update:
// its owner calls DoFrame() once in each frame it wants fresh input, then reads Direction().
#include "engine/Behaviour.h"
#include "engine/Canvas.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/player/AxisOptions.h"

class Joystick : public engine::Behaviour {
public:
    // --- set by the user-interface designer ---
    /// How far the knob travels, as a fraction of the ring's radius. Made non-negative at start.
    float handleRange = 1.f;
    /// Input magnitudes at or below it read as no input. Made non-negative at start.
    float deadZone = 0.f;
    ::AxisOptions axisOptions = ::AxisOptions::Both;
    /// Snaps Horizontal() to -1, 0 or 1.
    bool snapX = false;
    /// Snaps Vertical() to -1, 0 or 1.
    bool snapY = false;
    /// The ring; its centre is the joystick's centre.
    engine::Ref<engine::RectTransform> background;
    /// The knob, a child of the ring.
    engine::Ref<engine::RectTransform> handle;

    float Horizontal() const;
    float Vertical() const;
    /// The input after snapping: (Horizontal(), Vertical()).
    engine::Vec2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const { return handleRange; }
    /// Stores the absolute value.
    void HandleRange(float value);
    float DeadZone() const { return deadZone; }
    /// Stores the absolute value.
    void DeadZone(float value);
    ::AxisOptions AxisOptions() const { return axisOptions; }
    void AxisOptions(::AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    void SnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SnapY(bool value) { snapY = value; }
    /// True from the primary pointer's press edge until its release edge.
    bool Touched() const { return touched; }

    /// Polls the primary pointer's press and release edges and position; the owner calls it once a
    /// frame before reading Direction(). A press over another part of the interface (a button, a panel)
    /// is left to it. A release and a new press in one frame end the old hold, then start the new one.
    virtual void DoFrame();
    /// Off: the current touch ends as a release would (ring hidden, no input) and DoFrame reads nothing
    /// until it is on again; a finger still down then has to be lifted and pressed anew. The hero's
    /// controller switches it off while the game is paused or the level is over.
    void SetInputEnabled(bool enabled);
    bool InputEnabled() const { return inputEnabled; }
    /// Press at `touchPosition` (screen pixels).
    virtual void OnPointerDown(engine::Vec2 touchPosition);
    /// The finger is at `touchPosition` (screen pixels) while held.
    void OnDrag(engine::Vec2 touchPosition);
    /// Release: no input, knob centred.
    virtual void OnPointerUp();
    /// Ends the current touch as a release would.
    void ReleaseTouch();

protected:
    void Start() override;
    /// Shapes `input` given its length, its direction, the ring's radius (canvas units) and the camera.
    virtual void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius,
                             const engine::Transform* camera);
    /// A screen point as an anchored position for the ring within the joystick's rectangle; (0, 0) when
    /// the point cannot be converted.
    engine::Vec2 ScreenPointToAnchoredPosition(engine::Vec2 screenPosition) const;
    /// Shows or hides the ring's object.
    void ShowBackground(bool shown);

    /// The joystick's own rectangle, found at start.
    engine::Ref<engine::RectTransform> baseRect;
    /// The canvas above the joystick, found at start; none when it is not inside one.
    engine::Ref<engine::Canvas> canvas;
    /// The camera of screen conversions: the canvas's world camera in screen-space-camera mode.
    engine::Ref<engine::Transform> cam;
    /// The current input; components in [-1, 1], length at most 1 after shaping.
    engine::Vec2 input{0.f};
    bool touched = false;
    bool inputEnabled = true;

private:
    /// The press edge: starts a touch unless the press is over other interface.
    void Press();
    /// The release edge.
    void Release();
    /// The pointer is over a raycast target that is not part of this joystick.
    bool PressIsOnOtherInterface() const;
    /// Keeps only the axis chosen by axisOptions.
    void FormatInput();
    /// `value` snapped to -1, 0 or 1 for the given axis.
    float SnapFloat(float value, ::AxisOptions snapAxis) const;
    /// Screen pixels per canvas unit; 1 without a canvas.
    float ScaleFactor() const;
};
