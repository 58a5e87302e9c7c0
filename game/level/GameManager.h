#pragma once
// The level flow of one load of the gameplay scene (not the boot object Kembra::GameManager): writes the
// designer's level into the profile, loads that level under the gameplay view, keeps the game state
// that the player, the weapons and the enemies consult, and takes the level's two outcomes.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/level/LevelTally.h"

class Hero;
class LevelSource;
class UIController;

class GameManager : public engine::Behaviour {
public:
    enum class GameState : std::int32_t {
        /// The level is placed, play has not begun: enemies stand still.
        S0Loading = 0,
        S1Playing = 1,
        /// The level is over: the player and the guns skip their per-frame work.
        S2GamePause = 2,
        /// Set by nothing here; consumers treat it like S1Playing.
        S3ChangeWeapon = 3,
    };

    /// The level flow of the gameplay scene loaded last, or nullptr once it is gone.
    static GameManager* Instance();

    /// The designer's level number, written into the profile when the object is created.
    std::int32_t levelPlay = 1;
    /// Where the levels come from, by number; set by the scene's builder. It outlives every scene (the
    /// content's source is one per engine). Null: no level is loaded.
    LevelSource* levels = nullptr;
    engine::Ref<UIController> uiController;
    /// The hero. After each level load he is put on the level's "HeroStart" and takes its pixel rate.
    engine::Ref<Hero> player;
    /// Where pixels gather on the hero's back.
    engine::Ref<engine::Transform> stackPixel;
    /// Parent of the hit effects that projectiles leave.
    engine::Ref<engine::Transform> HitEffects;
    /// The level instance that LoadLevel placed.
    engine::Ref<engine::GameObject> levelInstance;
    GameState gameState = GameState::S0Loading;

    /// The figures of the level so far, for the result panels and the HUD.
    const LevelTally& tally() const { return _tally; }

    /// The player paused the game (the pause popup): game time stops, the hero lets go of the joystick
    /// and the music holds. Nothing once the level is over or while paused already.
    void Pause();
    /// Game time and the music go on from where they were.
    void Resume();
    bool IsPaused() const { return _paused; }
    /// The hero may be steered: the game is neither paused nor over.
    bool AcceptsInput() const { return !_paused && gameState != GameState::S2GamePause; }

    /// Starts the play loop unless the level is over (going on with it when it plays already): at the
    /// level's start, and when the player switches music on.
    void StartMusic();

    /// The hero reached the finish: one level up (the largest level number stays), pause, show the
    /// completed panel, the win jingle.
    void LevelCompleted();
    /// An enemy reached the hero: the hero dies, pause, show the failed panel, the loss jingle.
    void LevelFailed();
    /// Asks the scene manager to reload the gameplay scene.
    void PlayAgain();
    /// World position of `stackPixel`; the origin while there is none.
    engine::Vec3 StackPixelPosition() const;
    void SetGameState(GameState state) { gameState = state; }

protected:
    void Awake() override;
    void Start() override {
        LoadLevel();
        StartMusic();
    }
    /// Counts the level's figures while it is played.
    void Update() override;
    /// A scene torn down while paused leaves game time running for the next one.
    void OnDestroy() override;

private:
    /// Restart in place, without reloading the scene.
    void RestartGame();
    /// Places the profile's level, as `levels` makes it, under the gameplay view and bakes its mesh.
    void LoadLevel();
    /// Puts the hero on the level's "HeroStart" with the level's pixel rate; nothing without a hero or a
    /// start.
    void PlaceHero(const engine::GameObject& level);

    /// Pixels the hero gained since the last frame, and enemies gone from the level's groups.
    void CountPixels();
    void CountEnemies();
    /// Holds or lets go the music with the game.
    static void HoldMusic(bool held);

    LevelTally _tally;
    bool _paused = false;
    /// The pixels the hero held at the last count.
    int _lastHeld = 0;
    /// Enemies the level had once they woke; -1 until then.
    int _enemiesAtStart = -1;

    static engine::Ref<GameManager> _instance;
};
