#pragma once
// The gameplay scene's root view: level instances are placed under its transform. When its first
// frame comes it hides the loading overlay and fades out the start-up splash. The back key during play
// pauses the game (the HUD opens the pause popup).
#include "engine/Ref.h"
#include "scenes/Scene.h"

class Gameplay : public Kembra::Scene {
public:
    /// The view of the gameplay scene loaded last, or nullptr once it is gone.
    static Gameplay* Instance();

    /// Opens the pause popup while the level is played; nothing once it is over.
    void OnBackButtonPressed() override;

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Ref<Gameplay> _instance;
};
