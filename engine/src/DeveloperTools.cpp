/*
 * Handles the developer keys after a frame: Space saves a screenshot, F11 toggles fullscreen and
 * F3 switches a frame rate label on or off.
 */
#include "engine/DeveloperTools.h"

#include <cstdio>

#include "engine/Application.h"
#include "engine/GameWindow.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Time.h"

namespace engine {

std::filesystem::path DeveloperTools::ScreenshotPath(const std::filesystem::path& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "Screenshot-%Y-%m-%d_%H-%M-%S", &local);
    std::error_code ec;
    std::filesystem::path path = folder / (std::string(stamp) + ".png");
    // The stamp has whole seconds, so a second shot within the same second gets "-2", a third
    // "-3". If the file query fails, exists returns false and the loop ends with the current name.
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return path;
}

std::string DeveloperTools::FrameRateText(float seconds) {
    char text[48];
    // Avoids dividing by zero; 0.02 seconds reads "50 fps  20.0 ms".
    if (seconds <= 0.f)
        std::snprintf(text, sizeof text, "-- fps");
    else
        std::snprintf(text, sizeof text, "%.0f fps  %.1f ms", 1.0 / seconds, seconds * 1000.0);
    return text;
}

// Returns the path written, or an empty path if saving failed.
std::filesystem::path DeveloperTools::SaveScreenshot() {
    const std::filesystem::path folder = Application::persistentDataPath() / kScreenshotFolder;
    const std::filesystem::path path = ScreenshotPath(folder, std::time(nullptr));
    if (!renderer_.ReadFrame().Save(path)) {
        Log::Warning("Screenshot: could not write " + path.string());
        return {};
    }
    Log::Info("Screenshot: " + path.string());
    return path;
}

void DeveloperTools::AfterFrame() {
    if (Input::GetKeyDown(Key::Space)) SaveScreenshot();
    if (Input::GetKeyDown(Key::F11) && window_) window_->ToggleFullscreen();
    if (Input::GetKeyDown(Key::F3)) {
        showFrameRate_ = !showFrameRate_;
        // A negative time means no label has been drawn yet, so the first one appears at once
        // instead of after the half-second wait.
        labelTime_ = -1.0;
        if (!showFrameRate_) renderer_.SetOverlayText({});
    }
    if (!showFrameRate_) return;
    const double now = Time::realtimeSinceStartup();
    // The label changes at most twice a second, which keeps the digits readable.
    if (labelTime_ >= 0.0 && now - labelTime_ < 0.5) return;
    labelTime_ = now;
    renderer_.SetOverlayText(FrameRateText(Time::smoothDeltaTime()));
}

}  // namespace engine
