/*
 * Finds resources by relative path below one folder. Typed loads go through a cache and then a
 * loader registered for the type, while texts are read from disk on each call. Both public routes
 * check the path first and log a warning when they come back empty-handed.
 */
#include "engine/Resources.h"

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Resources& Resources::Current() { return Engine::Current().resources(); }
const std::filesystem::path& Resources::folder() { return Current().folder_; }

// Accepts only plain relative paths with forward slashes. Refusing ':' also rules out drive
// letters.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The `<=` lets a trailing slash count: "a/" yields "a" and then an empty part, which is
    // refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Warning("Resources: refused path '" + std::string(path) + "'");
        return nullptr;
    }
    // The type is part of the key, so one path can be cached once per type.
    auto key = std::make_pair(type, std::string(path));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = loaders_.find(type);
    std::shared_ptr<void> resource = loader == loaders_.end() ? nullptr : loader->second(path);
    if (!resource) {
        Log::Warning("Resources: nothing at '" + std::string(path) + "'");
        return nullptr;
    }
    // Only successes are cached, so a path that failed is tried again on the next request.
    cache_[key] = resource;
    return resource;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Warning("Resources: refused path '" + std::string(path) + "'");
        return std::nullopt;
    }
    if (auto text = Current().ReadText(path)) return text;
    Log::Warning("Resources: nothing at '" + std::string(path) + "'");
    return std::nullopt;
}

// Does not check the path itself; LoadText does so before calling.
std::optional<std::string> Resources::ReadText(std::string_view path) const {
    // No folder, no text: never files relative to wherever the process happens to run.
    if (folder_.empty()) return std::nullopt;
    const std::filesystem::path base = folder_ / std::string(path);
    // The exact name wins over the added extensions: "a/b" tries "a/b", then "a/b.json", then
    // "a/b.txt". A file that cannot be read falls through to the next.
    for (const char* ext : {"", ".json", ".txt"}) {
        std::filesystem::path file = base;
        file += ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        if (auto text = AtomicFile::Read(file)) return text;
    }
    return std::nullopt;
}

}  // namespace engine
