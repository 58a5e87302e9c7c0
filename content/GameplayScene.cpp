#include "content/GameplayScene.h"

#include <memory>
#include <string>
#include <utility>

#include "content/CampaignLevels.h"
#include "content/CombatContent.h"
#include "content/HeroTemplate.h"
#include "content/PixelTemplates.h"
#include "content/PopupScenes.h"
#include "content/UiKit.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneLoader.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/level/ButtonFeedback.h"
#include "game/level/CameraShake.h"
#include "game/level/GameManager.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelCompleted.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/MoveHint.h"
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

/// Height of the HUD's bar across the top, and its margin from the screen's edges. [Units: canvas units]
constexpr float BarHeight = 128.f;
constexpr float BarMargin = 18.f;

/// The rectangle anchored at `anchor` of its parent (x and y 0..1, pivot the same point), `offset` from it.
engine::RectTransform& Anchored(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                                engine::Vec2 size, engine::Vec2 offset) {
    auto& rect = UiKit::Rect(name, parent, size, offset);
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    return rect;
}

/// A pixel cube as the HUD draws it: a gold square with a lighter top and a darker side.
void AddCubeIcon(engine::Transform& parent, engine::Vec2 at) {
    auto& cube = UiKit::Rect("Cube", parent, engine::Vec2(52.f), at);
    auto add = [&cube](const char* name, engine::Vec2 size, engine::Vec2 offset, engine::Color color) {
        auto& part = UiKit::Rect(name, cube.transform(), size, offset);
        auto& image = part.gameObject().AddComponent<engine::Image>();
        image.color = color;
        image.raycastTarget = false;
    };
    add("Face", engine::Vec2(52.f), engine::Vec2(0.f), engine::Color(0.93f, 0.69f, 0.13f, 1.f));
    add("Top", engine::Vec2(52.f, 14.f), engine::Vec2(0.f, 19.f), engine::Color(1.f, 0.88f, 0.4f, 1.f));
    add("Side", engine::Vec2(12.f, 38.f), engine::Vec2(20.f, -7.f), engine::Color(0.75f, 0.52f, 0.08f, 1.f));
}

/// The pause button: two bars on a light rounded square.
engine::Button& AddPauseButton(engine::Transform& bar) {
    auto& rect = Anchored("Pause", bar, engine::Vec2(1.f, 0.5f), engine::Vec2(104.f), engine::Vec2(-14.f, 0.f));
    engine::Image& face = UiKit::Box(rect, engine::Color(1.f, 1.f, 1.f, 0.92f));
    for (const float x : {-15.f, 15.f})
        UiKit::Box(UiKit::Rect("Bar", rect.transform(), engine::Vec2(20.f, 50.f), engine::Vec2(x, 0.f)),
                   engine::Color(0.12f, 0.13f, 0.22f, 1.f))
            .raycastTarget = false;
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    rect.gameObject().AddComponent<ButtonFeedback>().image = face;
    return button;
}

/// The bar across the top: the level on the left, the pixels held in the middle, the pause button on the
/// right. It is all the HUD there is during play, so the play area below stays clear.
void AddTopBar(engine::Transform& hud, UIController& ui) {
    auto& bar = engine::RectTransform::Create("TopBar", &hud);
    bar.anchorMin = engine::Vec2(0.f, 1.f);
    bar.anchorMax = engine::Vec2(1.f, 1.f);
    bar.pivot = engine::Vec2(0.5f, 1.f);
    bar.sizeDelta = engine::Vec2(-2.f * BarMargin, BarHeight);
    bar.anchoredPosition = engine::Vec2(0.f, -BarMargin);
    UiKit::Box(bar, UiKit::Bar);
    auto& level = Anchored("LevelText", bar.transform(), engine::Vec2(0.f, 0.5f), engine::Vec2(420.f, 100.f),
                           engine::Vec2(34.f, 0.f));
    ui.levelText = UiKit::Label(level, "", 58.f, UiKit::Ink, engine::TextAnchor::MiddleLeft);

    auto& held = UiKit::Rect("Pixels", bar.transform(), engine::Vec2(260.f, 100.f));
    AddCubeIcon(held.transform(), engine::Vec2(-60.f, 0.f));
    auto& count = UiKit::Rect("Count", held.transform(), engine::Vec2(180.f, 100.f), engine::Vec2(70.f, 0.f));
    ui.pixelsText = UiKit::Label(count, "0", 60.f, UiKit::Ink, engine::TextAnchor::MiddleLeft);
    ui.pauseButton = AddPauseButton(bar.transform());
}

/// The "drag to move" hint: the words under the top bar, and low on the screen, below the hero, a hand
/// swaying along a line.
void AddMoveHint(engine::Transform& hud) {
    auto& hint = UiKit::Stretch("MoveHint", hud);
    auto& group = hint.gameObject().AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    auto& words = Anchored("Words", hint.transform(), engine::Vec2(0.5f, 1.f), engine::Vec2(520.f, 96.f),
                           engine::Vec2(0.f, -(BarHeight + BarMargin + 40.f)));
    UiKit::Box(words, UiKit::Bar);
    UiKit::Label(UiKit::Stretch("Text", words.transform()), "Drag to move", 56.f);
    auto& line = Anchored("Line", hint.transform(), engine::Vec2(0.5f, 0.f), engine::Vec2(460.f, 14.f),
                          engine::Vec2(0.f, 230.f));
    UiKit::Box(line, engine::Color(1.f, 1.f, 1.f, 0.45f));
    // The fingertip (near the top of the picture) rests on the line.
    auto& hand =
        Anchored("Hand", hint.transform(), engine::Vec2(0.5f, 0.f), engine::Vec2(170.f), engine::Vec2(0.f, 237.f));
    hand.pivot = engine::Vec2(0.42f, 0.9f);
    auto& picture = hand.gameObject().AddComponent<engine::Image>();
    picture.sprite = "Hand";
    auto& sway = hint.gameObject().AddComponent<MoveHint>();
    sway.hand = hand;
    sway.group = group;
}

/// One figure of a result panel: its name on the left, its value on the right.
engine::Text& AddFigure(engine::Transform& card, const std::string& name, float y) {
    auto& row = UiKit::Rect(name, card, engine::Vec2(560.f, 84.f), engine::Vec2(0.f, y));
    UiKit::Label(UiKit::Stretch("Name", row.transform()), name, 46.f, UiKit::Faint, engine::TextAnchor::MiddleLeft);
    return UiKit::Label(UiKit::Stretch("Value", row.transform()), "", 54.f, UiKit::Ink,
                        engine::TextAnchor::MiddleRight);
}

/// The notice across the bottom of the screen while progress cannot be saved: small, and touches pass
/// through it to the joystick under it.
void AddSaveNotice(engine::Transform& hud, UIController& ui) {
    auto& notice =
        Anchored("SaveNotice", hud, engine::Vec2(0.5f, 0.f), engine::Vec2(1020.f, 84.f), engine::Vec2(0.f, 40.f));
    UiKit::Box(notice, engine::Color(0.45f, 0.08f, 0.05f, 0.8f)).raycastTarget = false;
    ui.saveNotice = UiKit::Label(UiKit::Stretch("Text", notice.transform()), "", 34.f);
    ui.saveNoticePanel = notice.gameObject();
}

template <class Panel>
Panel& AddPanel(engine::Transform& hud, UIController& ui, const char* name, const char* title, const char* button,
                engine::Color color) {
    auto& frame = UiKit::Stretch(name, hud);
    auto& object = frame.gameObject();
    engine::Image& dim = UiKit::Dim(object.transform(), 0.f);
    auto& card = UiKit::Rect("Card", object.transform(), engine::Vec2(700.f, 820.f));
    UiKit::Box(card, UiKit::Panel);
    UiKit::Box(UiKit::Rect("Band", card.transform(), engine::Vec2(700.f, 150.f), engine::Vec2(0.f, 335.f)), color);
    UiKit::Label(UiKit::Rect("Title", card.transform(), engine::Vec2(680.f, 130.f), engine::Vec2(0.f, 335.f)), title,
                 70.f);
    auto& panel = object.AddComponent<Panel>();
    panel.pixelsText = AddFigure(card.transform(), "Pixels collected", 150.f);
    panel.enemiesText = AddFigure(card.transform(), "Enemies beaten", 50.f);
    panel.timeText = AddFigure(card.transform(), "Time", -50.f);
    panel.playButton =
        UiKit::Button(button, card.transform(), button, color, engine::Vec2(460.f, 130.f), engine::Vec2(0.f, -250.f));
    panel.uiController = ui;
    panel.card = card.transform();
    panel.dim = dim;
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
    // Laid out for a 1080 x 1920 screen and scaled to the window (under the scene manager's canvas, its
    // scaler sets the scale).
    hud.AddComponent<engine::CanvasScaler>();
    auto& ui = hud.AddComponent<UIController>();
    AddTopBar(hud.transform(), ui);
    AddMoveHint(hud.transform());
    AddSaveNotice(hud.transform(), ui);
    ui.levelCompletedPopup =
        &AddPanel<LevelCompleted>(hud.transform(), ui, "LevelCompleted", "Level complete!", "Next", UiKit::Green);
    ui.levelFailedPopup =
        &AddPanel<LevelFailedPopup>(hud.transform(), ui, "LevelFailed", "Level failed", "Retry", UiKit::Orange);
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

/// Where the view is drawn from: behind and above the hero, looking down, following him, framing the
/// track for the window, and shaken lightly by blows.
void AddCamera(engine::Transform& view, PlayerController* hero) {
    auto& camera = engine::GameObject::Create("Main Camera");
    camera.transform().SetParent(&view, false);
    camera.SetTag("MainCamera");
    camera.AddComponent<CameraShake>();
    auto& follow = camera.AddComponent<CameraFollow>();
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
    PopupScenes::Register();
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
        flow.levels = &CampaignLevels::Current();
        flow.uiController = ui;
        flow.player = hero;
        if (hero) flow.stackPixel = HeroTemplate::FindPart(hero->transform(), "StackPoint");
        flow.HitEffects = effects.transform();
    });
}
