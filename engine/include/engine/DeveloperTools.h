#pragma once
// The developer's keys of a windowed run, checked after each frame:
//   Space  saves the frame just drawn as a PNG in the "Screenshots" folder under the data folder;
//   F3     shows or hides the frame-rate label in the top-left corner;
//   F11    switches the window between fullscreen and windowed.
#include <ctime>
#include <filesystem>
#include <string>

namespace engine {

class GameWindow;
class Renderer;

class DeveloperTools {
public:
    /// Folder under the data folder that screenshots go to.
    static constexpr const char* kScreenshotFolder = "Screenshots";

    /// Both must outlive the tools; `window` may be null (no fullscreen switch).
    DeveloperTools(Renderer& renderer, GameWindow* window) : renderer_(renderer), window_(window) {}

    /// Reacts to the keys pressed during the frame that has just been drawn.
    void AfterFrame();
    /// Saves the last frame into the screenshot folder; the file written, or empty on failure.
    std::filesystem::path SaveScreenshot();
    bool frameRateShown() const { return showFrameRate_; }

    /// A file name in `folder` for a screenshot taken at `when` that names no existing file:
    /// "Screenshot-YYYY-MM-DD_HH-MM-SS.png", with "-2", "-3" ... added when needed.
    static std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, std::time_t when);
    /// The label's text for a smoothed frame time of `seconds`: "60 fps  16.7 ms".
    static std::string FrameRateText(float seconds);

private:
    Renderer& renderer_;
    GameWindow* window_;
    bool showFrameRate_ = false;
    /// Real time at which the label was last rewritten; it changes twice a second.
    double labelTime_ = -1.0;
};

}  // namespace engine
