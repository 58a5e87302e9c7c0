/*
 * Gives static access to flags and paths held by the current engine's Application object, so all
 * but DataFolderFor need a current engine. Quit just raises a flag that others can read through
 * quitRequested. Pause and Focus store their value and also broadcast it.
 */
#include "engine/Application.h"

#include <cstdlib>

#include "engine/Engine.h"

namespace engine {

namespace {
Application& App() { return Engine::Current().application(); }
}  // namespace

const std::filesystem::path& Application::persistentDataPath() { return App().dataPath_; }
Application::Reachability Application::internetReachability() { return App().reachability_; }
void Application::SetInternetReachability(Reachability r) { App().reachability_ = r; }
bool Application::isHeadless() { return App().headless_; }
bool Application::isPaused() { return App().paused_; }
bool Application::isFocused() { return App().focused_; }
bool Application::isQuitting() { return App().quitting_; }
bool Application::quitRequested() { return App().quitRequested_; }
void Application::Quit() { App().quitRequested_ = true; }

void Application::Pause(bool paused) {
    // Stored before the broadcast, so that a handler asking isPaused gets the new value.
    App().paused_ = paused;
    Engine::Current().BroadcastPause(paused);
}

void Application::Focus(bool focused) {
    App().focused_ = focused;
    Engine::Current().BroadcastFocus(focused);
}

std::filesystem::path Application::DataFolderFor(std::string_view applicationName) {
    const std::filesystem::path name(applicationName);
    // The base-directory convention: a relative XDG_DATA_HOME is invalid and ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / name;
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the path starts at the working directory. The folder is only named
    // here, not created.
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / name;
}

}  // namespace engine
