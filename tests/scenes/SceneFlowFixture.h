#pragma once
// Shared pieces of the scene-flow tests: a fresh headless engine with a scene manager placed the way
// the boot scene places it (popup shield, loading overlay, splash), small test scenes registered by
// name, and views that write what the manager asks of them into the fixture's journal.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "scenes/LoadingShield.h"
#include "scenes/Popup.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneNames.h"
#include "scenes/SceneShield.h"
#include "tests/support/EngineTest.h"

namespace sceneflow {

// Test scenes beyond the game's own table.
inline constexpr Kembra::SceneID SceneA = static_cast<Kembra::SceneID>(3);
inline constexpr Kembra::SceneID SceneB = static_cast<Kembra::SceneID>(4);
inline constexpr Kembra::SceneID SceneC = static_cast<Kembra::SceneID>(5);
inline constexpr Kembra::SceneID PopupA = static_cast<Kembra::SceneID>(6);
inline constexpr Kembra::SceneID PopupB = static_cast<Kembra::SceneID>(7);
inline constexpr Kembra::SceneID PopupC = static_cast<Kembra::SceneID>(8);
inline constexpr Kembra::SceneID NoView = static_cast<Kembra::SceneID>(9);
inline constexpr Kembra::SceneID Missing = static_cast<Kembra::SceneID>(10);

/// The game's table of scene names with the test scenes after it, as the fixture's manager holds it.
inline std::vector<std::string> TestSceneNames() {
    std::vector<std::string> names = Kembra::SceneNames::ScenesNameArray;
    names.resize(static_cast<std::size_t>(Missing) + 1);
    const std::pair<Kembra::SceneID, const char*> extra[] = {
        {SceneA, "TestA"},  {SceneB, "TestB"},  {SceneC, "TestC"},  {PopupA, "PopupA"},
        {PopupB, "PopupB"}, {PopupC, "PopupC"}, {NoView, "NoView"}, {Missing, "Missing"},
    };
    for (const auto& [id, name] : extra) names[static_cast<std::size_t>(id)] = name;
    return names;
}

inline std::string Describe(const std::any& data) {
    if (!data.has_value()) return "null";
    if (const int* number = std::any_cast<int>(&data)) return std::to_string(*number);
    return "?";
}

/// Writes "<label>.<call>" for every call of the manager; reports at once unless `holdReports`.
template <class Base>
class Recording : public Base {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    /// Leaves the show and hide reports to the test (an animation that is still running).
    bool holdReports = false;
    /// Frame of the latest AnimateIn / AnimateOut.
    long long animatedInOn = -1;
    long long animatedOutOn = -1;

    void Init(const std::any& data) override { Note("Init(" + Describe(data) + ")"); }
    void OnBackButtonPressed() override { Note("Back"); }
    void AnimateIn() override {
        Note("AnimateIn");
        animatedInOn = engine::Time::frameCount();
        if (!holdReports) Base::AnimateIn();
    }
    void AnimateOut() override {
        Note("AnimateOut");
        animatedOutOn = engine::Time::frameCount();
        if (!holdReports) Base::AnimateOut();
    }

private:
    void Note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

using RecordingScene = Recording<Kembra::Scene>;
using RecordingPopup = Recording<Kembra::Popup>;

struct ViewSetup {
    bool alive = false;
    bool hold = false;
    /// Adds what a popup's designer adds (an animation, say) to the view's object.
    std::function<void(engine::GameObject& viewObject, Kembra::Popup& popup)> decorate = nullptr;
};

class SceneFlowTest : public testsupport::EngineTest {
protected:
    SceneFlowTest() {
        RegisterScene("TestA", "A");
        RegisterScene("TestB", "B");
        RegisterScene("TestC", "C");
        RegisterPopup("PopupA", "P1");
        RegisterPopup("PopupB", "P2");
        RegisterPopup("PopupC", "P3");
        engine::SceneLoader::Register("NoView", [](engine::Scene&) { engine::GameObject::Create("Scenery"); });
    }

    /// Registers an engine scene holding a scenery root and, under a second root, a recording scene view.
    void RegisterScene(const std::string& sceneName, const std::string& label, ViewSetup setup = {}) {
        engine::SceneLoader::Register(sceneName, [this, label, setup](engine::Scene&) {
            ++builds[label];
            engine::GameObject::Create("Scenery");
            auto& holder = engine::GameObject::Create("Holder");
            auto& viewObject = engine::GameObject::Create("View");
            viewObject.transform().SetParent(&holder.transform(), false);
            auto& view = viewObject.AddComponent<RecordingScene>();
            view.journal = &journal;
            view.label = label;
            view.aliveAfterClose = setup.alive;
            view.holdReports = setup.hold;
        });
    }

    /// Registers an engine scene whose root carries a recording popup view.
    void RegisterPopup(const std::string& sceneName, const std::string& label, ViewSetup setup = {}) {
        engine::SceneLoader::Register(sceneName, [this, label, setup](engine::Scene&) {
            ++builds[label];
            auto& viewObject = engine::RectTransform::Create("Popup").gameObject();
            auto& view = viewObject.AddComponent<RecordingPopup>();
            view.journal = &journal;
            view.label = label;
            view.aliveAfterClose = setup.alive;
            view.holdReports = setup.hold;
            if (setup.decorate) setup.decorate(viewObject, view);
        });
    }

    /// Places the manager with its two overlays and the splash, as the boot scene does, and with the
    /// test scenes in its table of scene names.
    Kembra::SceneManager& MakeManager() {
        auto& root = engine::GameObject::Create("SceneManager");
        root.SetActive(false);
        auto& shieldObject = engine::RectTransform::Create("PopupShield", &root.transform()).gameObject();
        auto& shieldImage = shieldObject.AddComponent<engine::Image>();
        auto& shield = shieldObject.AddComponent<Kembra::SceneShield>();
        shield.image = shieldImage;
        shieldObject.SetActive(false);

        auto& loadingObject = engine::RectTransform::Create("LoadingShield", &root.transform()).gameObject();
        auto& loadingImage = loadingObject.AddComponent<engine::Image>();
        loadingImage.color = engine::Color{0.1f, 0.2f, 0.3f, 0.f};
        auto& iconObject = engine::RectTransform::Create("Icon", &loadingObject.transform()).gameObject();
        auto& iconImage = iconObject.AddComponent<engine::Image>();
        iconImage.color = engine::Color{1.f, 1.f, 1.f, 0.f};
        auto& loading = loadingObject.AddComponent<Kembra::LoadingShield>();
        loading.image = loadingImage;
        loading.icon = iconImage;
        loadingObject.SetActive(false);

        auto& splashHolder = engine::GameObject::Create("Splash");
        auto& splash = engine::RectTransform::Create("SplashImage", &splashHolder.transform()).gameObject();
        auto& splashImage = splash.AddComponent<engine::Image>();

        auto& manager = root.AddComponent<Kembra::SceneManager>();
        manager.sceneNames = TestSceneNames();
        manager.popupShield = shield;
        manager.loadingShield = loading;
        manager.loadingScreen = splashImage;
        root.SetActive(true);
        managerRef = manager;
        return manager;
    }

    Kembra::SceneManager& manager() { return *managerRef; }
    Kembra::SceneShield& shield() { return *manager().popupShield; }

    /// The view held for `id` seen as a recording view of kind T, or nullptr.
    template <class T = RecordingScene>
    T* View(Kembra::SceneID id) {
        return dynamic_cast<T*>(manager().GetLoadedScene(id));
    }

    /// Steps until the manager is idle with nothing queued (at most `limit` frames); the frames taken.
    int SettleQueue(int limit = 600) {
        int frames = 0;
        while (frames < limit && !(manager().IsIdle() && manager().QueuedCount() == 0)) {
            Step();
            ++frames;
        }
        return frames;
    }

    /// The labels of the visible scenes, bottom first.
    std::vector<std::string> VisibleLabels() {
        std::vector<std::string> labels;
        for (const auto& scene : manager().VisibleScenes())
            labels.push_back(
                dynamic_cast<RecordingScene*>(scene.Get()) ? dynamic_cast<RecordingScene*>(scene.Get())->label : "?");
        return labels;
    }
    std::vector<std::string> PopupLabels() {
        std::vector<std::string> labels;
        for (const auto& popup : manager().VisiblePopups())
            labels.push_back(
                dynamic_cast<RecordingPopup*>(popup.Get()) ? dynamic_cast<RecordingPopup*>(popup.Get())->label : "?");
        return labels;
    }
    /// The names of the children of `node`, in order.
    static std::vector<std::string> ChildNames(const engine::Transform& node) {
        std::vector<std::string> names;
        for (int i = 0; i < node.childCount(); ++i) names.push_back(node.GetChild(i).gameObject().name());
        return names;
    }
    engine::Ref<Kembra::SceneManager> managerRef;
    std::map<std::string, int> builds;
};

}  // namespace sceneflow
