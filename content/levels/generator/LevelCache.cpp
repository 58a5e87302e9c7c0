/*
 * Keeps one JSON file per level number and vouches for it by regeneration instead of a checksum.
 * Find parses the entry, has the generator rebuild the level from the seed and variant in it, and
 * compares the bytes; Store writes whatever text it is given.
 */
#include "content/levels/generator/LevelCache.h"

#include <system_error>
#include <utility>

#include "content/levels/LevelFile.h"
#include "content/levels/generator/LevelGenerator.h"
#include "engine/AtomicFile.h"

namespace {

/// Whether `text` is what the generator makes for `number` and `seed` in the variant it names.
bool Sound(const std::string& text, int number, int seed) {
    const LevelFile file = LevelFile::Parse(text, "");
    if (!file.ok() || file.level().seed != seed || !file.level().variant) return false;
    const int variant = *file.level().variant;
    // Generate draws its layout from the stream keyed variant + 1000, so variants below 1000 keep
    // plan and layout streams apart.
    if (variant < 0 || variant >= 1000) return false;
    LevelDescription made = LevelGenerator::Generate(number, seed, variant);
    // The generator never fills in this note, so it is copied over before the comparison.
    made.rejected = file.level().rejected;
    return LevelFile::Write(made) == text;
}

}  // namespace

LevelCache::LevelCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path LevelCache::PathOf(int number) const {
    return folder_ / ("Level" + std::to_string(number) + ".json");
}

std::optional<LevelDescription> LevelCache::Find(int number, int seed, bool* damaged) const {
    if (damaged) *damaged = false;
    const std::filesystem::path path = PathOf(number);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    const std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (text && Sound(*text, number, seed)) return LevelFile::Parse(*text, "").level();
    // An entry that exists but cannot be read ends up here too, and counts as damaged.
    std::filesystem::remove(path, error);
    if (damaged) *damaged = true;
    return std::nullopt;
}

bool LevelCache::Store(int number, const std::string& text) const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    return engine::AtomicFile::Write(PathOf(number), text);
}
