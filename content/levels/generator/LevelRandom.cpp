/*
 * Advances a 64-bit counter by a fixed odd constant and scrambles it into each output; unsigned
 * wraparound is intended.
 */
#include "content/levels/generator/LevelRandom.h"

namespace {

std::uint64_t Scramble(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

std::uint64_t LevelRandom::Mix(std::uint64_t a, std::uint64_t b) {
    return Scramble(Scramble(a) + 0x9e3779b97f4a7c15ULL * (b + 1));
}

std::uint64_t LevelRandom::Next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    return Scramble(state_);
}

int LevelRandom::Below(int count) {
    // No draw is consumed here, so a single-choice call leaves the stream where it was.
    if (count <= 1) return 0;
    return static_cast<int>(Next() % static_cast<std::uint64_t>(count));
}
