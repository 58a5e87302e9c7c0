/*
 * Turns button presses in the settings popup into changes of the stored preferences. The popup
 * keeps no values of its own: Init draws the toggles from the preferences, and a press runs Flip,
 * which stores the opposite value, saves, applies the effect and redraws that one toggle. Toggles,
 * the close button and the singletons may each be missing, and the step that needs them is then
 * skipped.
 */
#include "game/level/SettingsPopup.h"

#include "engine/Preferences.h"
#include "game/level/GameManager.h"
#include "scenes/SceneManager.h"
#include "services/Preference.h"
#include "services/SoundManager.h"
#include "services/Utils.h"

void SettingsPopup::Awake() {
    engine::Ref<SettingsPopup> self(this);
    for (Switch which : {Switch::Sfx, Switch::Music, Switch::Vibration}) {
        SettingsToggle* toggle = ToggleOf(which);
        engine::Button* button = toggle ? toggle->button.Get() : nullptr;
        if (!button) continue;
        // The listener keeps a Ref instead of a bare `this` and looks the popup up at each press,
        // so a press that finds no popup does nothing.
        button->onClick.AddListener([self, which] {
            if (auto* view = self.Get()) view->Flip(which);
        });
    }
    if (auto* button = closeButton.Get())
        button->onClick.AddListener([self] {
            if (auto* view = self.Get()) view->Close();
        });
}

void SettingsPopup::Init(const std::any& data) {
    (void)data;
    Refresh();
}

void SettingsPopup::OnBackButtonPressed() { Close(); }

void SettingsPopup::Close() {
    if (auto* manager = Kembra::SceneManager::Instance()) manager->ClosePopup();
}

SettingsToggle* SettingsPopup::ToggleOf(Switch which) const {
    switch (which) {
        case Switch::Sfx:
            return sfxToggle.Get();
        case Switch::Music:
            return musicToggle.Get();
        case Switch::Vibration:
            return vibrationToggle.Get();
    }
    return nullptr;
}

bool SettingsPopup::IsOn(Switch which) {
    const Kembra::Preference* switches = Kembra::Preference::Instance();
    if (!switches) return true;
    switch (which) {
        case Switch::Sfx:
            return switches->SfxOn();
        case Switch::Music:
            return switches->MusicOn();
        case Switch::Vibration:
            return switches->VibrationOn();
    }
    return true;
}

void SettingsPopup::Refresh() {
    for (Switch which : {Switch::Sfx, Switch::Music, Switch::Vibration})
        if (SettingsToggle* toggle = ToggleOf(which)) toggle->Show(IsOn(which));
}

void SettingsPopup::Flip(Switch which) {
    Kembra::Preference* switches = Kembra::Preference::Instance();
    // Without preferences IsOn answers true, so going on would draw the toggle as off with nothing
    // stored.
    if (!switches) return;
    const bool on = !IsOn(which);
    if (which == Switch::Sfx) switches->SetSfxOn(on);
    if (which == Switch::Music) switches->SetMusicOn(on);
    if (which == Switch::Vibration) switches->SetVibrationOn(on);
    // The whole store is replaced at once, so the file never holds half a change.
    engine::Preferences::Save();
    // Comes after the setters because ApplyMusicSwitch is given no value. Turning music off, for
    // example, stores false, calls ApplyMusicSwitch and skips StartMusic.
    Apply(which, on);
    if (SettingsToggle* toggle = ToggleOf(which)) toggle->Show(on);
}

void SettingsPopup::Apply(Switch which, bool on) {
    if (which == Switch::Music) {
        if (auto* sound = Kembra::SoundManager::Instance()) sound->ApplyMusicSwitch();
        if (auto* flow = GameManager::Instance(); flow && on) flow->StartMusic();
    }
    if (which == Switch::Vibration && on) {
        if (auto* device = Kembra::Utils::Instance()) device->VibrateLight();
    }
}
