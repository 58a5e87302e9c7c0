/*
 * Keeps three switches in memory in front of the preference store: each setter changes the flag
 * and the store together, so the getters can answer from memory.
 */
#include "services/Preference.h"

#include "engine/Preferences.h"

namespace Kembra {

bool Preference::ReadSwitch(std::string_view key) { return engine::Preferences::GetInt(key, 1) > 0; }

void Preference::WriteSwitch(std::string_view key, bool on) { engine::Preferences::SetInt(key, on ? 1 : 0); }

// Until this has run, the getters return the default, on, whatever the store holds.
void Preference::Awake() {
    _sfxOn = ReadSwitch(OptionSfx);
    _musicOn = ReadSwitch(OptionMusic);
    _vibrationOn = ReadSwitch(OptionVibration);
}

void Preference::SetSfxOn(bool on) {
    _sfxOn = on;
    WriteSwitch(OptionSfx, on);
}

void Preference::SetMusicOn(bool on) {
    _musicOn = on;
    WriteSwitch(OptionMusic, on);
}

void Preference::SetVibrationOn(bool on) {
    _vibrationOn = on;
    WriteSwitch(OptionVibration, on);
}

}  // namespace Kembra
