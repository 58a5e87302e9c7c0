/*
 * Lays out the pause and settings popups in code, each time the scene loader runs the builder
 * registered here under its name. Both builders start with MakePopup, which creates the root, the
 * clear layer that catches presses, the titled card, and the view component tied to its animation.
 * The builder then hangs its buttons or switch rows on the card it gets back and stores them in
 * the view's fields, so the view need not look them up by name.
 */
#include "content/PopupScenes.h"

#include <string>

#include "content/UiKit.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "game/level/ButtonFeedback.h"
#include "game/level/GamePopups.h"
#include "game/level/PausePopup.h"
#include "game/level/SettingsPopup.h"
#include "game/level/SettingsToggle.h"
#include "scenes/PopupPoppingAnimation.h"

namespace {

using engine::Vec2;

constexpr Vec2 ButtonSize{460.f, 120.f};

/// The popup's full-screen root and its card, which pops in and out.
template <class View>
View& MakePopup(const char* name, Vec2 cardSize, const char* title, engine::RectTransform*& card) {
    auto& root = engine::RectTransform::Create(name);
    // Anchors in opposite corners with no extra size make the root cover its parent at any
    // resolution.
    root.anchorMin = Vec2(0.f);
    root.anchorMax = Vec2(1.f);
    root.sizeDelta = Vec2(0.f);
    // The shield behind dims the screen; this clear layer only keeps presses off what lies under it.
    UiKit::Dim(root.transform(), 0.f);
    card = &UiKit::Rect("Card", root.transform(), cardSize);
    UiKit::Box(*card, UiKit::Panel);
    // The title's centre lies 95 units below the card's top edge: on the 720-high pause card that
    // is 360 - 95 = 265.
    auto& heading = UiKit::Rect("Title", card->transform(), Vec2(cardSize.x, 110.f), Vec2(0.f, cardSize.y / 2 - 95.f));
    UiKit::Label(heading, title, 76.f);
    auto& view = root.gameObject().AddComponent<View>();
    auto& pop = card->gameObject().AddComponent<Kembra::PopupPoppingAnimation>();
    // View and animation refer to each other, so a View used here must have an `animation` field
    // that accepts this component.
    pop.popup = view;
    view.animation = pop;
    return view;
}

void BuildPause() {
    engine::RectTransform* card = nullptr;
    auto& view = MakePopup<PausePopup>(GamePopups::PauseName, Vec2(640.f, 720.f), "Paused", card);
    // The buttons' centres are 150 apart and each is 120 high, which leaves 30 units between them.
    view.resumeButton = UiKit::Button("Resume", card->transform(), "Resume", UiKit::Green, ButtonSize, {0.f, 90.f});
    view.settingsButton =
        UiKit::Button("Settings", card->transform(), "Settings", UiKit::Blue, ButtonSize, {0.f, -60.f});
    view.quitButton = UiKit::Button("Quit", card->transform(), "Quit", UiKit::Grey, ButtonSize, {0.f, -210.f});
}

/// One row of the settings card: the switch's name on the left, its state and toggle on the right.
SettingsToggle& AddToggleRow(engine::Transform& card, const std::string& name, const std::string& text, float y) {
    auto& row = UiKit::Rect(name, card, Vec2(660.f, 110.f), Vec2(0.f, y));
    auto& caption = UiKit::Rect("Caption", row.transform(), Vec2(400.f, 100.f), Vec2(-120.f, 0.f));
    UiKit::Label(caption, text, 50.f, UiKit::Ink, engine::TextAnchor::MiddleLeft);
    // The state text ends at x = 100 + 60 = 160 and the switch begins at 260 - 80 = 180, so 20
    // units part them.
    auto& state = UiKit::Rect("State", row.transform(), Vec2(120.f, 100.f), Vec2(100.f, 0.f));
    engine::Text& stateText = UiKit::Label(state, "", 40.f, UiKit::Faint, engine::TextAnchor::MiddleRight);

    auto& switchRect = UiKit::Rect("Switch", row.transform(), Vec2(160.f, 84.f), Vec2(260.f, 0.f));
    engine::Image& track = UiKit::Box(switchRect, UiKit::Grey);
    auto& knob = UiKit::Rect("Knob", switchRect.transform(), Vec2(68.f));
    auto& knobImage = knob.gameObject().AddComponent<engine::Image>();
    knobImage.sprite = "Circle";
    // The knob leaves the pointer to the track beneath it, whose object carries the button.
    knobImage.raycastTarget = false;
    auto& toggle = switchRect.gameObject().AddComponent<SettingsToggle>();
    toggle.button = switchRect.gameObject().AddComponent<engine::Button>();
    switchRect.gameObject().AddComponent<ButtonFeedback>();
    toggle.track = track;
    toggle.knob = knob;
    toggle.stateText = stateText;
    return toggle;
}

void BuildSettings() {
    engine::RectTransform* card = nullptr;
    auto& view = MakePopup<SettingsPopup>(GamePopups::SettingsName, Vec2(760.f, 780.f), "Settings", card);
    view.sfxToggle = AddToggleRow(card->transform(), "Sfx", "Sound effects", 150.f);
    view.musicToggle = AddToggleRow(card->transform(), "Music", "Music", 20.f);
    view.vibrationToggle = AddToggleRow(card->transform(), "Vibration", "Vibration", -110.f);
    view.closeButton = UiKit::Button("Done", card->transform(), "Done", UiKit::Green, ButtonSize, {0.f, -270.f});
}

}  // namespace

void PopupScenes::Register() {
    // The same constant names the scene here and the root object in MakePopup, so the two stay in
    // step.
    engine::SceneLoader::Register(GamePopups::PauseName, [](engine::Scene&) { BuildPause(); });
    engine::SceneLoader::Register(GamePopups::SettingsName, [](engine::Scene&) { BuildSettings(); });
}
