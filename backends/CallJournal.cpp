/*
 * Appends each call as one JSON line to its service's file, opening and closing the file every
 * time so that no stream stays open between calls.
 */
#include "backends/CallJournal.h"

#include <fstream>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace backends {

std::filesystem::path CallJournal::PathOf(std::string_view service) {
    return engine::Application::persistentDataPath() / "services" / (std::string(service) + ".jsonl");
}

void CallJournal::Record(std::string_view service, std::string_view call, const nlohmann::json& fields) {
    if (!engine::Engine::HasCurrent()) return;
    static std::mutex lock;
    std::lock_guard guard(lock);
    std::filesystem::path path = PathOf(service);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    if (!out) return;
    nlohmann::json line{{"t", engine::Time::realtimeSinceStartup()}, {"call", std::string(call)}};
    // Arguments are merged last, so a field named "t" or "call" would replace the value set above;
    // null `fields` add nothing.
    if (fields.is_object())
        for (auto& [key, value] : fields.items()) line[key] = value;
    out << line.dump() << '\n';
}

}  // namespace backends
