#pragma once
// The key-value preference store: string keys with integer, float or text values, kept in one JSON file
// in the data folder. Changes stay in memory until Save (explicit, or when the application quits); the
// file is replaced atomically. A damaged file (not a JSON object, or larger than MostBytes) is moved
// aside as "<file>.bad" and the store starts empty; where it cannot be moved (a read-only folder) the log
// says so, and the next save tries again before it writes.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Preferences {
public:
    /// The largest preference file read; a larger one counts as damaged. [Units: bytes]
    static constexpr std::size_t MostBytes = 1024 * 1024;

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.f);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the store to disk now. False when the file could not be written.
    static bool Save();

    /// Opens the store kept in `file`.
    explicit Preferences(std::filesystem::path file);
    /// Writes changes that are still unsaved.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    const std::filesystem::path& file() const { return file_; }
    bool Flush();
    bool Dirty() const { return dirty_; }

private:
    static Preferences& Current();
    void Load();
    /// Moves the damaged file aside; false (and a reason) when it stays where it is.
    bool KeepDamaged(std::string* reason);
    std::filesystem::path file_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    bool dirty_ = false;
    /// The file was damaged and could not be moved aside when it was loaded.
    bool damagedInPlace_ = false;
};

}  // namespace engine
