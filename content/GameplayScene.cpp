#include "content/GameplayScene.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/level/GameManager.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelCompleted.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/UIController.h"
#include "scenes/SceneNames.h"
#include "services/Profile.h"

namespace {

template <class Panel>
Panel& AddPanel(engine::Transform& hud, UIController& ui, const char* name, const char* title) {
    auto& object = engine::RectTransform::Create(name, &hud).gameObject();
    object.AddComponent<engine::Image>().color = engine::Color(0.f, 0.f, 0.f, 0.6f);
    auto& heading = engine::RectTransform::Create("Title", &object.transform()).gameObject();
    heading.AddComponent<engine::Text>().text = title;
    auto& button = engine::RectTransform::Create("Play", &object.transform()).gameObject();
    button.AddComponent<engine::Image>().color = engine::Color(0.2f, 0.7f, 0.3f, 1.f);
    auto& panel = object.AddComponent<Panel>();
    panel.playButton = button.AddComponent<engine::Button>();
    panel.uiController = ui;
    object.SetActive(false);
    return panel;
}

UIController& AddHud(engine::Transform& view) {
    auto& hud = engine::RectTransform::Create("HUD", &view).gameObject();
    hud.AddComponent<engine::Canvas>();
    auto& ui = hud.AddComponent<UIController>();
    auto& label = engine::RectTransform::Create("LevelText", &hud.transform()).gameObject();
    ui.levelText = label.AddComponent<engine::Text>();
    ui.levelCompletedPopup = &AddPanel<LevelCompleted>(hud.transform(), ui, "LevelCompleted", "Level completed");
    ui.levelFailedPopup = &AddPanel<LevelFailedPopup>(hud.transform(), ui, "LevelFailed", "Level failed");
    return ui;
}

/// The hero's object: tagged, with his body's collider; his controller comes with the player code.
engine::GameObject& AddHero(engine::Transform& view) {
    auto& hero = engine::GameObject::Create("Player");
    hero.transform().SetParent(&view, false);
    hero.SetTag("Player");
    hero.AddComponent<engine::CapsuleCollider>(0.5f, 2.f, engine::Vec3(0.f, 1.f, 0.f));
    auto& stack = engine::GameObject::Create("StackPoint");
    stack.transform().SetParent(&hero.transform(), false);
    stack.transform().SetLocalPosition(engine::Vec3(0.f, 1.6f, -0.5f));
    return hero;
}

/// Where the view is drawn from: behind and above the hero, looking down at him. The renderer reads
/// it; following the hero comes with the player code.
void AddCamera(engine::Transform& view) {
    auto& camera = engine::GameObject::Create("Main Camera");
    camera.transform().SetParent(&view, false);
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition(engine::Vec3(0.f, 12.f, -9.f));
    camera.transform().LookAt(engine::Vec3(0.f, 0.f, 2.f));
}

int DesignerLevel(std::optional<int> level) {
    if (level) return *level;
    Kembra::Profile* profile = Kembra::Profile::Instance();
    return profile ? profile->Level() : 1;
}

}  // namespace

void GameplayScene::Register(std::optional<int> level) {
    const std::string name = Kembra::SceneNames::GetSceneName(Kembra::SceneID::Gameplay);
    engine::SceneLoader::Register(name, [level](engine::Scene&) {
        auto& view = engine::GameObject::Create("Gameplay");
        view.AddComponent<Gameplay>();
        UIController& ui = AddHud(view.transform());
        engine::GameObject& hero = AddHero(view.transform());
        AddCamera(view.transform());
        auto& effects = engine::GameObject::Create("HitEffects");
        effects.transform().SetParent(&view.transform(), false);

        auto& flowObject = engine::GameObject::Create("GameManager");
        flowObject.transform().SetParent(&view.transform(), false);
        auto& flow = flowObject.AddComponent<GameManager>();
        flow.levelPlay = DesignerLevel(level);
        flow.uiController = ui;
        flow.stackPixel = hero.transform().Find("StackPoint");
        flow.HitEffects = effects.transform();
    });
}
