#pragma once
// OpenAL Soft's own settings for a quiet start, made in the environment before the sound device opens
// (OpenAL Soft reads them as it starts). Without them a machine with no sound device gets a screenful of
// the sound libraries' failures on standard error before the one line that matters ("no sound device
// opened"). A setting the user made is left as it is.
//
// - Its log (ALSOFT_LOGFILE, ALSOFT_LOGLEVEL): into a scratch file, read back into the engine's log at
//   debug level.
// - Its back ends (ALSOFT_DRIVERS): on a machine whose kernel lists no ALSA sound card, the back ends
//   that could only reach a device through ALSA (ALSA itself, and sndio and PortAudio, which use it on
//   Linux) are left out: ALSA's library prints its failure straight to standard error, out of reach of
//   any log. Sound servers (PulseAudio, PipeWire, JACK) are still tried.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class OpenAlSettings {
public:
    /// OpenAL Soft's log level while its log goes to the scratch file: errors and warnings.
    static constexpr const char* LogLevel = "2";
    /// The back ends left out when no ALSA sound card is listed; the trailing comma keeps the others.
    static constexpr const char* DriversWithoutAlsa = "-alsa,-sndio,-port,";

    /// Makes the settings the user has not made.
    OpenAlSettings();
    /// Forwards what is left of OpenAL Soft's log, removes the scratch file and takes back the settings
    /// it made (OpenAL Soft read them when it started).
    ~OpenAlSettings();
    OpenAlSettings(const OpenAlSettings&) = delete;
    OpenAlSettings& operator=(const OpenAlSettings&) = delete;

    /// Writes what OpenAL Soft has logged since the last call into the engine's log, at debug level.
    void Forward();

    /// Whether the text of /proc/asound/cards lists a sound card ("--- no soundcards ---" lists none).
    static bool ListsASoundCard(std::string_view cards);

private:
    /// Sets `name` to `value` unless the user has set it; true when it was set here.
    static bool SetUnlessSet(const char* name, const char* value);

    /// Which settings were made here.
    bool setLogFile_ = false;
    bool setLogLevel_ = false;
    bool setDrivers_ = false;
    /// The scratch file that OpenAL Soft logs into; empty when the user chose where its log goes.
    std::filesystem::path logFile_;
    /// How much of it has been forwarded. [Units: bytes]
    std::uintmax_t forwarded_ = 0;
};

}  // namespace engine
