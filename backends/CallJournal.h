#pragma once
// The record the outside-service stand-ins keep of what the game asked of them: one JSON line per call,
// {"t": seconds of real time since start-up, "call": "...", ...the call's arguments}, appended to
// services/<service>.jsonl under the data folder, so a run (test, bot, window) can be checked afterwards.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace backends {

class CallJournal {
public:
    /// Appends one line for `call` to the file of `service`; `fields` (a JSON object, may be empty) adds
    /// the call's arguments. Main thread only (it reads the engine's clock and data folder); does nothing
    /// when no engine runs. Write failures are ignored.
    static void Record(std::string_view service, std::string_view call, const nlohmann::json& fields = {});
    /// services/<service>.jsonl under the current data folder.
    static std::filesystem::path PathOf(std::string_view service);
};

}  // namespace backends
