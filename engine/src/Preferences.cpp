#include "engine/Preferences.h"

#include <cstdint>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Preferences& Preferences::Current() { return Engine::Current().preferences(); }

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Preferences::~Preferences() {
    // Changes made after the quit flush (OnDestroy while the engine shuts down) are not lost.
    if (dirty_) Flush();
}

void Preferences::Load() {
    // Temporary files of writes that a crash cut short.
    AtomicFile::RemoveStaleTemporaries(file_);
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    auto text = AtomicFile::Read(file_, MostBytes);
    nlohmann::ordered_json json;
    if (text) json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (text && !json.is_discarded() && json.is_object()) {
        values_ = std::move(json);
        return;
    }
    const std::string name = file_.filename().string();
    std::string reason;
    // Moved aside, so that it is dealt with once and not found again on the next start.
    if (KeepDamaged(&reason)) {
        Log::Warning("Preferences: " + name + " is damaged; kept as " + name + ".bad, starting empty");
        return;
    }
    damagedInPlace_ = true;
    Log::Warning("Preferences: " + name + " is damaged and could not be kept aside (" + reason +
                 "); starting empty, and it is left as it is");
}

bool Preferences::KeepDamaged(std::string* reason) {
    std::filesystem::path backup = file_;
    backup += ".bad";
    return AtomicFile::MoveAside(file_, backup, reason);
}

bool Preferences::Flush() {
    // A damaged file that could not be moved aside at loading gets another chance before it is replaced.
    if (damagedInPlace_ && KeepDamaged(nullptr)) damagedInPlace_ = false;
    std::string reason;
    // Text that is not valid UTF-8 is written with replacement characters rather than throwing.
    if (!AtomicFile::Write(file_, values_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                           &reason)) {
        Log::Warning("Preferences: " + reason);
        return false;
    }
    dirty_ = false;
    return true;
}

int Preferences::GetInt(std::string_view key, int fallback) {
    auto& v = Current().values_;
    auto it = v.find(std::string(key));
    // Only an integer that fits; a float or an integer out of range is a value of another type.
    if (it == v.end() || !it->is_number_integer()) return fallback;
    if (it->is_number_unsigned()) {
        auto u = it->get<std::uint64_t>();
        return std::in_range<int>(u) ? static_cast<int>(u) : fallback;
    }
    auto i = it->get<std::int64_t>();
    return std::in_range<int>(i) ? static_cast<int>(i) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    auto& v = Current().values_;
    auto it = v.find(std::string(key));
    // Any number: an integer reads as a float without loss.
    if (it == v.end() || !it->is_number()) return fallback;
    return it->get<float>();
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    auto& v = Current().values_;
    auto it = v.find(std::string(key));
    if (it == v.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

void Preferences::SetInt(std::string_view key, int value) {
    Current().values_[std::string(key)] = value;
    Current().dirty_ = true;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Current().values_[std::string(key)] = value;
    Current().dirty_ = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Current().values_[std::string(key)] = std::string(value);
    Current().dirty_ = true;
}

bool Preferences::HasKey(std::string_view key) { return Current().values_.contains(std::string(key)); }

void Preferences::DeleteKey(std::string_view key) {
    Current().values_.erase(std::string(key));
    Current().dirty_ = true;
}

void Preferences::DeleteAll() {
    Current().values_ = nlohmann::ordered_json::object();
    Current().dirty_ = true;
}

bool Preferences::Save() { return Current().Flush(); }

}  // namespace engine
