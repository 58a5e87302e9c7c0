#pragma once
// The settings screen, a popup of the scene manager's stack (opened from the pause screen): the
// player's three switches, sound effects, music and vibration, as the preferences keep them. A switch
// takes effect at once (music stops or starts again, a vibration confirms vibration on) and is written
// to disk with the rest of the preference store, atomically, so it survives a crash as well as a
// restart. Done (or the back key) closes it.
#include <any>

#include "engine/Button.h"
#include "engine/Ref.h"
#include "game/level/SettingsToggle.h"
#include "scenes/Popup.h"

class SettingsPopup : public Kembra::Popup {
public:
    enum class Switch { Sfx, Music, Vibration };

    engine::Ref<SettingsToggle> sfxToggle;
    engine::Ref<SettingsToggle> musicToggle;
    engine::Ref<SettingsToggle> vibrationToggle;
    engine::Ref<engine::Button> closeButton;

    /// Shows the switches as the preferences hold them.
    void Init(const std::any& data) override;
    /// The back key: close.
    void OnBackButtonPressed() override;

    /// Asks the scene manager to close this popup.
    void Close();
    /// Turns `which` over, saves the preferences and applies the new value.
    void Flip(Switch which);
    /// The switch as the preferences hold it (on without them).
    static bool IsOn(Switch which);

protected:
    /// Listens to the toggles and the close button.
    void Awake() override;

private:
    SettingsToggle* ToggleOf(Switch which) const;
    /// The change takes effect now: the music, a vibration.
    static void Apply(Switch which, bool on);
    void Refresh();
};
