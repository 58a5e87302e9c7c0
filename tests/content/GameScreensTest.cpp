// The game's screens in the shipped scenes, booted as the game boots and driven with the pointer and
// the back key: the pause and settings popups through the scene manager's popup stack, the switches
// saved and applied at once, the result panels, the buttons' feedback and the music.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/StandIns.h"
#include "content/BootScene.h"
#include "content/GameplayScene.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "game/level/ButtonFeedback.h"
#include "game/level/GameManager.h"
#include "game/level/GamePopups.h"
#include "game/level/LevelCompleted.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/PausePopup.h"
#include "game/level/SettingsPopup.h"
#include "game/level/UIController.h"
#include "game/pixels/PixelController.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerController.h"
#include "scenes/SceneManager.h"
#include "services/Preference.h"
#include "services/SoundManager.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec2;

// Fixture for the tests below. Boot must succeed before the other helpers are used: the accessors
// dereference the scene singletons without checking them. Input goes through Click and Back, and
// time advances through Frame, so a test reads its checks from the state left after whole frames.
class GameScreensTest : public testsupport::EngineTest {
protected:
    /// Boots the game into level 1 and waits for the gameplay scene.
    void Boot() {
        // Both scenes are registered before the load, because the boot scene is loaded by name and
        // goes on to open the gameplay scene.
        BootScene::Register();
        GameplayScene::Register(1);
        engine::SceneLoader::LoadSingle(BootScene::Name);
        // The bound of 600 frames turns a boot that never gets ready into a failed assertion
        // instead of an endless loop.
        for (int frame = 0; frame < 600 && !Ready(); ++frame) Frame();
        ASSERT_TRUE(Ready());
        Frame(30);  // the splash fades out
    }
    // An idle manager with a request still queued is not ready, so both are asked. The null check
    // on the manager has to stay ahead of the calls on it.
    static bool Ready() {
        const auto* manager = Kembra::SceneManager::Instance();
        return GameManager::Instance() && PlayerController::Instance() && manager && manager->IsIdle() &&
               manager->QueuedCount() == 0;
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Waiting before every step keeps the backends' pending work from making the frame
            // counts in these tests depend on the machine's speed.
            backends::StandIns::WaitUntilIdle();
            Step();
        }
    }
    /// Runs frames until the scene manager has nothing left to do.
    void Settle() {
        for (int frame = 0; frame < 300; ++frame) {
            // A frame runs before the first check, so that a request made just before the call
            // gets its chance to start. After 300 frames the loop ends without a failure, and the
            // caller's own checks have to notice.
            Frame();
            if (manager().IsIdle() && manager().QueuedCount() == 0) break;
        }
        Frame(2);
    }
    /// Presses and releases the pointer on the middle of `button`, as a player clicks it.
    void Click(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        // The point is copied out before the press, so the release needs nothing from the button,
        // which the click may have destroyed along with its scene.
        const Vec2 at = button->GetComponent<engine::RectTransform>()->screenRect().center();
        Press(at);
        // Press and release fall in separate frames, so the button sees the pointer go down before
        // it comes up.
        Frame();
        Release(at);
        Frame();
    }
    void Back() {
        PressKey(engine::Key::Escape);
        Frame();
        // The key is let go before settling, so that the next Back is a new press and not a key
        // still held.
        engine::Input::KeyUp(engine::Key::Escape);
        Settle();
    }

    Kembra::SceneManager& manager() { return *Kembra::SceneManager::Instance(); }
    // Looked up on every call: after a reload this is the new scene's manager, while a pointer
    // kept from before would dangle.
    GameManager& flow() { return *GameManager::Instance(); }
    UIController& hud() { return *flow().uiController; }
    /// The popup on top of the stack, or nullptr.
    Kembra::Popup* TopPopup() {
        const auto& stack = manager().VisiblePopups();
        return stack.empty() ? nullptr : stack.back().Get();
    }
    template <class View>
    View* Top() {
        // A cast of nullptr gives nullptr, so an empty stack and a top popup of another type both
        // come back as nullptr.
        return dynamic_cast<View*>(TopPopup());
    }
    // Reads the file itself and not the preferences in memory, so a check on it proves the value
    // was written. A file that can't be opened gives an empty string.
    std::string PreferencesOnDisk() {
        std::ifstream in(dataFolder / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> PlayedClips() {
        std::vector<std::string> names;
        for (const auto& record : engine::AudioSystem::Current().played()) names.push_back(record.clip);
        return names;
    }
    // The record grows as a test runs, so most checks take a count first and expect it to be one
    // higher after the action.
    int CountPlayed(const std::string& clip) {
        int count = 0;
        for (const auto& name : PlayedClips()) count += name == clip ? 1 : 0;
        return count;
    }
    /// The play loop sounds: the last clip started as a source's own (only the music is) is the loop,
    /// and it still plays.
    bool MusicPlaying() {
        const auto& played = engine::AudioSystem::Current().played();
        // Goes from the newest record back and lets the first one that is not a one-shot decide.
        // Button sounds played over the music are skipped, and music that was replaced by another
        // own clip doesn't count.
        for (auto it = played.rbegin(); it != played.rend(); ++it)
            if (!it->oneShot) return it->clip == "music" && it->source && it->source->isPlaying();
        return false;
    }
};

// The stack goes from one popup to two, back to one, to two again, to one and then to none. The
// pause popup stays the same object throughout, while the settings popup is looked up anew each
// time it opens.
TEST_F(GameScreensTest, PauseAndSettingsGoThroughThePopupStackAndKeepTheSwitches) {
    Boot();
    EXPECT_TRUE(MusicPlaying()) << "the play loop starts with the level";

    Click(hud().pauseButton);
    Settle();
    PausePopup* pause = Top<PausePopup>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(manager().VisiblePopups().size(), 1u);
    EXPECT_TRUE(manager().popupShield->gameObject().activeSelf()) << "the screen is dimmed behind";
    EXPECT_TRUE(flow().IsPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(PlayerController::Instance()->joystick->InputEnabled());
    // Held is not stopped: the source still counts as playing during the pause, which sets this
    // apart from the music switch turned off further down.
    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(Kembra::SoundManager::Instance()->MusicHeld()) << "the music holds with the game";

    Click(pause->settingsButton);
    Settle();
    SettingsPopup* settings = Top<SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(manager().VisiblePopups().size(), 2u);
    EXPECT_FALSE(pause->gameObject().activeSelf()) << "covered, it waits in the stack";
    for (auto* toggle : {settings->sfxToggle.Get(), settings->musicToggle.Get(), settings->vibrationToggle.Get()})
        EXPECT_TRUE(toggle->shownOn());

    // No Settle follows the switch clicks, so the checks show that saving and applying happen
    // while the popup is still open.
    Click(settings->musicToggle->button);
    EXPECT_FALSE(Kembra::Preference::Instance()->MusicOn());
    EXPECT_FALSE(settings->musicToggle->shownOn());
    EXPECT_FALSE(MusicPlaying()) << "off stops the music at once";
    // This matches raw text: the switch is stored as 0 for off, with no space after the colon.
    EXPECT_NE(PreferencesOnDisk().find("\"Music\":0"), std::string::npos) << PreferencesOnDisk();
    Click(settings->sfxToggle->button);
    EXPECT_FALSE(Kembra::Preference::Instance()->SfxOn());
    EXPECT_NE(PreferencesOnDisk().find("\"Sfx\":0"), std::string::npos);

    Back();  // the back key closes the top popup
    EXPECT_EQ(Top<PausePopup>(), pause);
    EXPECT_TRUE(pause->gameObject().activeSelf());
    EXPECT_TRUE(flow().IsPaused()) << "still paused under the pause popup";

    Click(pause->settingsButton);
    Settle();
    settings = Top<SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->sfxToggle->shownOn()) << "reopened, it shows the saved values";
    EXPECT_FALSE(settings->musicToggle->shownOn());
    EXPECT_TRUE(settings->vibrationToggle->shownOn());
    // Counted before the click, so exactly one new start is accepted: none would mean the switch
    // did nothing, two a doubled start.
    const int starts = CountPlayed("music");
    Click(settings->musicToggle->button);
    EXPECT_TRUE(Kembra::Preference::Instance()->MusicOn());
    EXPECT_EQ(CountPlayed("music"), starts + 1) << "on starts the music again";

    Click(settings->closeButton);
    Settle();
    ASSERT_EQ(Top<PausePopup>(), pause);
    Click(pause->resumeButton);
    Settle();
    EXPECT_TRUE(manager().VisiblePopups().empty());
    EXPECT_FALSE(flow().IsPaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(Kembra::SoundManager::Instance()->MusicHeld());
    // The manager can be idle before the shield has gone, so these frames are needed ahead of the
    // two checks below.
    Frame(40);
    EXPECT_FALSE(manager().popupShield->gameObject().activeSelf());
    EXPECT_TRUE(PlayerController::Instance()->joystick->InputEnabled());

    // Popup pointers from before this call must not be used after it. Music was switched off and
    // on again and vibration was never touched, so only the effects switch should come back off.
    Restart();
    EXPECT_FALSE(Kembra::Preference::Instance()->SfxOn()) << "the switches survive a restart";
    EXPECT_TRUE(Kembra::Preference::Instance()->MusicOn());
    EXPECT_TRUE(Kembra::Preference::Instance()->VibrationOn());
}

TEST_F(GameScreensTest, TheBackKeyPausesDuringPlayAndResumesQuitEndsTheGameAndNothingPausesOnceTheLevelIsOver) {
    Boot();
    Back();
    ASSERT_NE(Top<PausePopup>(), nullptr);
    EXPECT_TRUE(flow().IsPaused());
    Back();
    EXPECT_EQ(TopPopup(), nullptr);
    EXPECT_FALSE(flow().IsPaused());

    Back();
    ASSERT_NE(Top<PausePopup>(), nullptr);
    // Checked before the click, so that the request seen afterwards can only come from the Quit
    // button.
    EXPECT_FALSE(engine::Application::quitRequested());
    Click(Top<PausePopup>()->quitButton);
    EXPECT_TRUE(engine::Application::quitRequested()) << "Quit ends the game as closing the window does";
    // Quitting is only a request here and frames still run. The pause popup has to be closed
    // first, or the checks for an empty stack below would find it.
    Back();

    flow().LevelCompleted();
    Frame();
    Back();
    EXPECT_EQ(TopPopup(), nullptr) << "no pause over a result panel";
    // The key and the HUD button are separate ways to pause, so each is tried once the level is
    // over.
    Click(hud().pauseButton);
    Settle();
    EXPECT_EQ(TopPopup(), nullptr);
}

// One way for a level to end: which flow call and panel to use, the object name expected on the
// play button, and the clip expected to sound.
struct PanelCase {
    const char* name;
    bool completed;
    const char* button;
    const char* jingle;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PanelCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ResultPanels : public GameScreensTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(ResultPanels, DimTheScreenPopInShowTheFiguresAndOfferTheirButton) {
    Boot();
    const PanelCase& c = GetParam();
    // Some play: a second of it, with pixels gained.
    flow().SetGameState(GameManager::GameState::S1Playing);
    // The 0:01 expected on the panel rests on this frame count, so change the two together.
    Frame(61);
    auto* store = PlayerController::Instance()->pixelController.Get();
    // Set directly instead of collected in play. The same 7 must show up in the HUD on the next
    // frame and later on the result panel.
    store->totalPixel = 7;
    Frame();
    EXPECT_EQ(hud().pixelsText->text, "7") << "the HUD counts the pixels held";
    if (c.completed)
        flow().LevelCompleted();
    else
        flow().LevelFailed();
    // The popups are of two different types, and the casts to their shared base give the
    // conditional a single type.
    ResultPanel* panel = c.completed ? static_cast<ResultPanel*>(hud().levelCompletedPopup.Get())
                                     : static_cast<ResultPanel*>(hud().levelFailedPopup.Get());
    ASSERT_TRUE(panel->gameObject().activeSelf());
    // No frame has run since the level ended, so the panel must be active and its card at zero
    // scale as soon as the call returns.
    EXPECT_EQ(panel->card->localScale().x, 0.f) << "the card pops in from nothing";
    float highest = 0.f;
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        // The overshoot lasts only a few frames, so the peak is sampled on each one; the final
        // scale of 1 would look the same without it.
        highest = std::max(highest, panel->card->localScale().x);
    }
    EXPECT_GT(highest, 1.f) << "with an overshoot";
    EXPECT_FLOAT_EQ(panel->card->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(panel->dim->color.a, ResultPanel::DimOpacity);
    EXPECT_EQ(panel->pixelsText->text, "7");
    EXPECT_EQ(panel->enemiesText->text, "0");
    EXPECT_EQ(panel->timeText->text, "0:01");
    EXPECT_EQ(panel->playButton->gameObject().name(), c.button);
    EXPECT_EQ(CountPlayed(c.jingle), 1);
    EXPECT_FALSE(MusicPlaying()) << "the jingle replaces the play loop";

    const int buttonSounds = CountPlayed("button");
    // The click may reload the scene and destroy the panel. The Ref can tell that it is gone,
    // while the raw pointer must not be touched after the click.
    const engine::Ref<ResultPanel> shown(panel);
    Click(panel->playButton);
    EXPECT_TRUE(shown.IsNone() || !shown->gameObject().activeSelf()) << "hidden, or gone with the reload";
    EXPECT_EQ(CountPlayed("button"), buttonSounds + 1);
    Settle();
    EXPECT_NE(GameManager::Instance(), nullptr);
    // The flow is fetched again here. The old one had been put into S1Playing by this test, so
    // S0Loading shows a newly loaded level.
    EXPECT_EQ(flow().gameState, GameManager::GameState::S0Loading) << "the level is played again";
    EXPECT_TRUE(MusicPlaying()) << "and its music starts again";
}

INSTANTIATE_TEST_SUITE_P(GameScreensTest, ResultPanels,
                         testing::Values(PanelCase{"Completed", true, "Next", "win"},
                                         PanelCase{"Failed", false, "Retry", "lose"}),
                         [](const testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// A clip missing from the game's sounds is one warning when the sounds are loaded; the game plays on
// and that sound is silence.
TEST_F(GameScreensTest, AMissingClipIsOneWarningAndSilence) {
    // The copy holds every sound except win.wav. It is filled from the current sound folder, so
    // the switch to the new one has to follow the loop, and it has to precede Boot, which loads
    // the sounds.
    const std::filesystem::path sounds = dataFolder / "sounds";
    std::filesystem::create_directories(sounds);
    for (const auto& entry : std::filesystem::directory_iterator(engine::AudioSystem::Current().soundFolder()))
        if (entry.path().filename() != "win.wav")
            std::filesystem::copy_file(entry.path(), sounds / entry.path().filename());
    engine::AudioSystem::Current().SetSoundFolder(sounds);
    Boot();
    EXPECT_EQ(log.Count("'win'"), 1) << "named once, as a warning";
    // Counts warnings of every kind, so an unrelated warning during boot fails this test too.
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 1);
    flow().LevelCompleted();
    // Gives the completed level time to ask for its jingle. The clip must then be neither recorded
    // as played nor warned about a second time.
    Frame(120);
    EXPECT_EQ(CountPlayed("win"), 0);
    EXPECT_TRUE(hud().levelCompletedPopup->gameObject().activeSelf());
    EXPECT_EQ(log.Count("'win'"), 1);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
}

TEST_F(GameScreensTest, ButtonsGrowUnderThePointerSinkWhenPressedAndClick) {
    Boot();
    Click(hud().pauseButton);
    Settle();
    PausePopup* pause = Top<PausePopup>();
    ASSERT_NE(pause, nullptr);
    engine::Button& resume = *pause->resumeButton;
    engine::Transform& face = resume.transform();
    const Vec2 over = resume.GetComponent<engine::RectTransform>()->screenRect().center();
    // Moves the pointer off to a corner first, so that the resting scale is measured without
    // hover.
    engine::Input::PointerMoveTo(Vec2(5.f, 5.f));
    Frame(20);
    EXPECT_NEAR(face.localScale().x, 1.f, 1e-3f);
    engine::Input::PointerMoveTo(over);
    // The game is paused with its time scale at 0 here, so the button's scaling has to advance
    // without scaled time to get there.
    Frame(20);
    EXPECT_TRUE(resume.GetComponent<ButtonFeedback>()->hovered());
    EXPECT_NEAR(face.localScale().x, ButtonFeedback::HoverScale, 1e-2f);
    Press(over);
    Frame(20);
    EXPECT_NEAR(face.localScale().x, ButtonFeedback::PressScale, 1e-2f);
    // Counted while the button is still held down, so the one extra sound belongs to the release.
    const int clicks = CountPlayed("button");
    Release(over);
    Frame();
    EXPECT_EQ(CountPlayed("button"), clicks + 1);
}

}  // namespace
