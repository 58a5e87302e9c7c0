#pragma once
// The generated levels kept in the data folder ("levels/LevelN.json"), so that a level made and proven
// once starts at once the next time. An entry is trusted only when it is exactly what the generator
// makes for the seed and variant it names (its "rejected" note aside): a damaged or edited entry, or
// one of another seed or generator, is removed and made again.
#include <filesystem>
#include <optional>
#include <string>

#include "content/levels/LevelDescription.h"

class LevelCache {
public:
    /// The cache in `folder` (made on the first store).
    explicit LevelCache(std::filesystem::path folder);

    std::filesystem::path PathOf(int number) const;
    /// The cached level `number` of `seed`; none when there is no sound entry. `damaged` is set when an
    /// entry was there and has been removed.
    std::optional<LevelDescription> Find(int number, int seed, bool* damaged = nullptr) const;
    /// Writes the entry atomically; false when it cannot be written.
    bool Store(int number, const std::string& text) const;

private:
    std::filesystem::path folder_;
};
