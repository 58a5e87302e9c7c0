#pragma once
// Android's toasts, as the bridge stand-in shows them: short messages on the user-interface layer, one
// at a time, each for its length, the next one after it (as Android queues them). The layer is a canvas
// above everything, made on first use in the scene kept across loads, that never takes the pointer.
// Main thread only; each engine run starts with no toast.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Text;
}

namespace backends {

class ToastLayer {
public:
    /// Seconds on screen of Android's two toast lengths.
    static constexpr double ShortSeconds = 2.0;
    static constexpr double LongSeconds = 3.5;
    /// Name of the layer's root object.
    static constexpr const char* ObjectName = "AndroidToast";

    static ToastLayer& Instance();

    /// Queues `message` for `seconds`; shown at once when no toast is up.
    void Show(std::string message, double seconds);
    /// The message on screen now, or "" for none.
    std::string Visible();
    /// Toasts queued behind the visible one.
    std::size_t QueuedCount();

private:
    struct Toast {
        std::string message;
        double seconds;
    };
    ToastLayer() = default;
    void JoinCurrentRun();
    /// Puts the next queued toast up, or takes the layer down when none is left.
    void ShowNext();
    engine::Text& MakeLayer();

    std::deque<Toast> queue_;
    bool showing_ = false;
    engine::Ref<engine::Text> text_;
    std::uint64_t run_ = 0;
};

}  // namespace backends
