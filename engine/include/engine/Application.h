#pragma once
// The application around the game: its data folder, internet reachability, and the pause, focus and
// quit notifications that the platform (window, test, bot) raises and the engine passes to behaviours.
#include <filesystem>
#include <string_view>

namespace engine {

class Application {
public:
    enum class Reachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

    /// The per-user folder that every file the game writes lives under.
    static const std::filesystem::path& persistentDataPath();
    static Reachability internetReachability();
    static void SetInternetReachability(Reachability reachability);
    static bool isHeadless();
    static bool isPaused();
    static bool isFocused();
    /// True once the application has started quitting.
    static bool isQuitting();

    /// Raises OnApplicationPause(paused) on every behaviour of an active object.
    static void Pause(bool paused);
    /// Raises OnApplicationFocus(focused) on every behaviour of an active object.
    static void Focus(bool focused);
    /// Asks the frame loop to stop after the current frame; the engine then quits.
    static void Quit();
    static bool quitRequested();

    /// The data folder of the application named `applicationName` (EngineOptions::applicationName):
    /// $XDG_DATA_HOME/<name> when XDG_DATA_HOME is an absolute path, else ~/.local/share/<name>. Needs no
    /// running engine.
    static std::filesystem::path DataFolderFor(std::string_view applicationName);

private:
    friend class Engine;
    std::filesystem::path dataPath_;
    Reachability reachability_ = Reachability::ViaLocalArea;
    bool headless_ = true;
    bool paused_ = false;
    bool focused_ = true;
    bool quitting_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
