#include "content/GameplayScene.h"

#include <memory>
#include <string>
#include <utility>

#include "content/CombatContent.h"
#include "content/HeroTemplate.h"
#include "content/PixelTemplates.h"
#include "content/levels/LevelTemplates.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneLoader.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/level/GameManager.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelCompleted.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/UIController.h"
#include "game/player/CameraFollow.h"
#include "game/player/FloatingJoystick.h"
#include "game/player/PlayerController.h"
#include "game/weapons/ShootController.h"
#include "scenes/SceneNames.h"
#include "services/Profile.h"

namespace {

/// The joystick's ring and outer ring, and its knob. [Units: canvas units]
constexpr float JoystickRingRadius = 150.f;
constexpr float JoystickOuterRadius = 320.f;
constexpr float JoystickKnobSize = 120.f;
/// Where the camera stands relative to the hero, and the point ahead of him it looks at. [Units: wu]
constexpr engine::Vec3 CameraOffset{0.f, 12.f, -9.f};
constexpr engine::Vec3 CameraLooksAt{0.f, 0.f, 2.f};

/// A rounded box of `color`, `size` canvas units, `offset` from the centre of its parent.
engine::Image& AddBox(engine::RectTransform& rect, engine::Color color, engine::Vec2 size, engine::Vec2 offset) {
    rect.sizeDelta = size;
    rect.anchoredPosition = offset;
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.sprite = "RoundedRect";
    image.type = engine::Image::Type::Sliced;
    return image;
}

engine::Text& AddLabel(engine::RectTransform& rect, const std::string& text, float size) {
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = engine::TextAnchor::MiddleCenter;
    return label;
}

template <class Panel>
Panel& AddPanel(engine::Transform& hud, UIController& ui, const char* name, const char* title) {
    auto& frame = engine::RectTransform::Create(name, &hud);
    AddBox(frame, engine::Color(0.f, 0.f, 0.f, 0.6f), engine::Vec2(560.f, 420.f), engine::Vec2(0.f));
    auto& object = frame.gameObject();
    auto& heading = engine::RectTransform::Create("Title", &object.transform());
    heading.sizeDelta = engine::Vec2(520.f, 80.f);
    heading.anchoredPosition = engine::Vec2(0.f, 110.f);
    AddLabel(heading, title, 44.f);
    auto& button = engine::RectTransform::Create("Play", &object.transform());
    AddBox(button, engine::Color(0.2f, 0.7f, 0.3f, 1.f), engine::Vec2(280.f, 96.f), engine::Vec2(0.f, -90.f));
    AddLabel(engine::RectTransform::Create("Label", &button.transform()), "Play", 36.f).raycastTarget = false;
    auto& panel = object.AddComponent<Panel>();
    panel.playButton = button.gameObject().AddComponent<engine::Button>();
    panel.uiController = ui;
    object.SetActive(false);
    return panel;
}

UIController& AddHud(engine::Transform& view) {
    auto& hudRect = engine::RectTransform::Create("HUD", &view);
    // Covers the screen also when the view sits under the scene manager's own canvas.
    hudRect.anchorMin = engine::Vec2(0.f);
    hudRect.anchorMax = engine::Vec2(1.f);
    hudRect.sizeDelta = engine::Vec2(0.f);
    auto& hud = hudRect.gameObject();
    hud.AddComponent<engine::Canvas>();
    auto& ui = hud.AddComponent<UIController>();
    // The level's number across the top of the screen.
    auto& label = engine::RectTransform::Create("LevelText", &hud.transform());
    label.anchorMin = engine::Vec2(0.f, 1.f);
    label.anchorMax = engine::Vec2(1.f, 1.f);
    label.pivot = engine::Vec2(0.5f, 1.f);
    label.sizeDelta = engine::Vec2(0.f, 90.f);
    label.anchoredPosition = engine::Vec2(0.f, -24.f);
    ui.levelText = AddLabel(label, "", 48.f);
    // A small line across the bottom while progress cannot be saved; touches pass through it.
    auto& notice = engine::RectTransform::Create("SaveNotice", &hud.transform());
    notice.anchorMin = engine::Vec2(0.f, 0.f);
    notice.anchorMax = engine::Vec2(1.f, 0.f);
    notice.pivot = engine::Vec2(0.5f, 0.f);
    AddBox(notice, engine::Color(0.45f, 0.08f, 0.05f, 0.75f), engine::Vec2(-48.f, 56.f), engine::Vec2(0.f, 24.f))
        .raycastTarget = false;
    auto& noticeText = engine::RectTransform::Create("Text", &notice.transform());
    noticeText.anchorMin = engine::Vec2(0.f);
    noticeText.anchorMax = engine::Vec2(1.f);
    noticeText.sizeDelta = engine::Vec2(-24.f, 0.f);
    engine::Text& noticeLabel = AddLabel(noticeText, "", 24.f);
    noticeLabel.raycastTarget = false;
    ui.saveNotice = noticeLabel;
    ui.saveNoticePanel = notice.gameObject();
    ui.levelCompletedPopup = &AddPanel<LevelCompleted>(hud.transform(), ui, "LevelCompleted", "Level completed");
    ui.levelFailedPopup = &AddPanel<LevelFailedPopup>(hud.transform(), ui, "LevelFailed", "Level failed");
    return ui;
}

engine::Image& AddRingImage(engine::RectTransform& rect, engine::Color color) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    // Drawn only: the result panels' buttons stay reachable through it.
    image.raycastTarget = false;
    return image;
}

/// The hero's joystick: a full-screen rectangle below the HUD's other parts, so that a touch anywhere
/// steers; its ring shows up under the finger.
FloatingJoystick& AddJoystick(engine::Transform& hud) {
    auto& area = engine::RectTransform::Create("Joystick", &hud);
    area.anchorMin = engine::Vec2(0.f);
    area.anchorMax = engine::Vec2(1.f);
    area.sizeDelta = engine::Vec2(0.f);
    area.transform().SetAsFirstSibling();
    auto& ring = engine::RectTransform::Create("Background", &area.transform());
    ring.anchorMin = ring.anchorMax = engine::Vec2(0.f);
    ring.sizeDelta = engine::Vec2(2.f * JoystickRingRadius);
    AddRingImage(ring, engine::Color(1.f, 1.f, 1.f, 0.35f)).sprite = "Ring";
    auto& outer = engine::RectTransform::Create("OutSize", &ring.transform());
    outer.sizeDelta = engine::Vec2(2.f * JoystickOuterRadius);
    AddRingImage(outer, engine::Color(1.f, 1.f, 1.f, 0.08f)).sprite = "Ring";
    auto& knob = engine::RectTransform::Create("Handle", &ring.transform());
    knob.sizeDelta = engine::Vec2(JoystickKnobSize);
    AddRingImage(knob, engine::Color(1.f, 1.f, 1.f, 0.8f)).sprite = "Knob";

    auto& stick = area.gameObject().AddComponent<FloatingJoystick>();
    stick.background = ring;
    stick.handle = knob;
    stick.outSizeImage = outer;
    return stick;
}

/// The hero from his template, with what the scene gives him: the joystick, and a parent for loose
/// pixel pieces that stays put under the view, so pieces stay where they fell when he moves on.
PlayerController* AddHero(engine::Transform& view, Joystick& joystick) {
    engine::GameObject* hero = engine::Templates::Instantiate(HeroTemplate::Name, &view);
    auto* controller = hero ? hero->GetComponent<PlayerController>() : nullptr;
    if (!controller) return nullptr;
    auto& pieces = engine::GameObject::Create("PixelParent");
    pieces.transform().SetParent(&view, false);
    controller->pixelParent = pieces.transform();
    controller->joystick = joystick;
    // The weapons come on top of the body, reading the joystick the tank steers by.
    CombatContent::DressHero(*hero);
    controller->shootController = hero->GetComponent<ShootController>();
    return controller;
}

/// Where the view is drawn from: behind and above the hero, looking down at a point ahead of him, and
/// following him.
void AddCamera(engine::Transform& view, PlayerController* hero) {
    auto& camera = engine::GameObject::Create("Main Camera");
    camera.transform().SetParent(&view, false);
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition(CameraOffset);
    camera.transform().LookAt(CameraLooksAt);
    auto& follow = camera.AddComponent<CameraFollow>();
    follow.offset = CameraOffset;
    if (hero) follow.target = hero->transform();
}

int DesignerLevel(std::optional<int> level) {
    if (level) return *level;
    Kembra::Profile* profile = Kembra::Profile::Instance();
    return profile ? profile->Level() : 1;
}

}  // namespace

void GameplayScene::Register(std::optional<int> level) {
    const std::string name = Kembra::SceneNames::GetSceneName(Kembra::SceneID::Gameplay);
    HeroTemplate::Register();
    PixelTemplates::Register();
    LevelTemplates::Register();
    // The started-at level is played by the first load only: every later load (after a win, after a
    // failure) plays the level the profile holds, so the campaign goes on from where it started.
    auto startAt = std::make_shared<std::optional<int>>(level);
    engine::SceneLoader::Register(name, [startAt](engine::Scene&) {
        auto& view = engine::GameObject::Create("Gameplay");
        view.AddComponent<Gameplay>();
        UIController& ui = AddHud(view.transform());
        FloatingJoystick& joystick = AddJoystick(ui.transform());
        PlayerController* hero = AddHero(view.transform(), joystick);
        AddCamera(view.transform(), hero);
        CombatContent::AddCombat(view.transform(), hero ? &hero->gameObject() : nullptr);
        auto& effects = engine::GameObject::Create("HitEffects");
        effects.transform().SetParent(&view.transform(), false);

        auto& flowObject = engine::GameObject::Create("GameManager");
        flowObject.transform().SetParent(&view.transform(), false);
        auto& flow = flowObject.AddComponent<GameManager>();
        flow.levelPlay = DesignerLevel(std::exchange(*startAt, std::nullopt));
        flow.uiController = ui;
        flow.player = hero;
        if (hero) flow.stackPixel = HeroTemplate::FindPart(hero->transform(), "StackPoint");
        flow.HitEffects = effects.transform();
    });
}
