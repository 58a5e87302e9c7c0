#pragma once
// The player's three on/off switches (sound effects, music, vibration), kept in the preference store as
// 1 or 0. Read once when the service is created; each change is written to the store at once (the store
// reaches the disk on its own schedule, at the latest on quit).
#include <string_view>

#include "app/Singleton.h"

namespace Kembra {

class Preference : public Singleton<Preference> {
public:
    static constexpr std::string_view OptionSfx = "Sfx";
    static constexpr std::string_view OptionMusic = "Music";
    static constexpr std::string_view OptionVibration = "Vibration";

    bool SfxOn() const { return _sfxOn; }
    void SetSfxOn(bool on);
    bool MusicOn() const { return _musicOn; }
    void SetMusicOn(bool on);
    bool VibrationOn() const { return _vibrationOn; }
    void SetVibrationOn(bool on);

protected:
    void Awake() override;

private:
    /// A missing key is on; a stored value above 0 is on, 0 and below off.
    static bool ReadSwitch(std::string_view key);
    static void WriteSwitch(std::string_view key, bool on);

    bool _sfxOn = true;
    bool _musicOn = true;
    bool _vibrationOn = true;
};

}  // namespace Kembra
