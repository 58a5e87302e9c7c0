/*
 * Runs a queue of messages through one reusable text box. Show starts the chain when nothing is
 * up; from then on a real-time timer calls ShowNext, which either replaces the text and sets the
 * next timer or hides the box. The public calls first check the engine run, so that state from an
 * earlier run is dropped before it is used.
 */
#include "backends/ToastLayer.h"

#include <utility>

#include "backends/RealTimeScheduler.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "engine/Transform.h"

namespace backends {

ToastLayer& ToastLayer::Instance() {
    static ToastLayer layer;
    return layer;
}

void ToastLayer::JoinCurrentRun() {
    std::uint64_t run = engine::Engine::RunId();
    if (run_ == run) return;
    run_ = run;
    queue_.clear();
    showing_ = false;
    text_ = nullptr;
}

void ToastLayer::Show(std::string message, double seconds) {
    JoinCurrentRun();
    queue_.push_back({std::move(message), seconds});
    // While a toast is up its timer continues the chain, so starting another here would cut it
    // short. Two toasts of 2.0 and 3.5 seconds queued together show from 0 to 2 and from about 2
    // to 5.5.
    if (!showing_) ShowNext();
}

std::string ToastLayer::Visible() {
    JoinCurrentRun();
    engine::Text* text = text_.Get();
    return showing_ && text ? text->text : std::string();
}

std::size_t ToastLayer::QueuedCount() {
    JoinCurrentRun();
    return queue_.size();
}

void ToastLayer::ShowNext() {
    engine::Text* text = text_.Get();
    if (queue_.empty()) {
        showing_ = false;
        // The text's parent is the box; the canvas and both children stay for the next toast.
        if (text) text->transform().parent()->gameObject().SetActive(false);
        return;
    }
    Toast toast = std::move(queue_.front());
    queue_.pop_front();
    if (!text) text = &MakeLayer();
    text->text = toast.message;
    text->transform().parent()->gameObject().SetActive(true);
    showing_ = true;
    // The run number is captured by value, so a timer that outlives its run cannot advance the
    // queue of a later one.
    RealTimeScheduler::Instance().After(toast.seconds, [this, run = run_] {
        if (run == run_) ShowNext();
    });
}

engine::Text& ToastLayer::MakeLayer() {
    auto& root = engine::GameObject::Create(ObjectName, engine::SceneLoader::dontDestroyOnLoadScene());
    root.AddComponent<engine::Canvas>().sortingOrder = 30000;

    // A dark rounded box near the bottom of the screen, as Android draws it.
    auto& box = engine::RectTransform::Create("Box", &root.transform());
    box.anchorMin = {0.1f, 0.08f};
    box.anchorMax = {0.9f, 0.08f};
    box.pivot = {0.5f, 0.f};
    box.sizeDelta = {0.f, 120.f};
    auto& background = box.gameObject().AddComponent<engine::Image>();
    background.color = engine::Color(0.2f, 0.2f, 0.2f, 0.9f);
    background.raycastTarget = false;

    auto& label = engine::RectTransform::Create("Message", &box.transform());
    label.anchorMin = {0.f, 0.f};
    label.anchorMax = {1.f, 1.f};
    label.sizeDelta = {-40.f, 0.f};
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.fontSize = 40.f;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    text_ = text;
    return text;
}

}  // namespace backends
