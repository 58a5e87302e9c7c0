#pragma once
// The limits of a level file, stated once. A file past any of them is refused with one problem line on
// "(file)" or on the field, naming the limit. They lie far beyond any level a designer makes (the
// largest shipped file is under 5 KB and nests five deep) and keep a broken or hostile file from
// costing the checker or the game unbounded time or memory.
#include <cstddef>

struct LevelFileLimits {
    /// The largest level file. [Units: bytes]
    static constexpr std::size_t MostBytes = 256 * 1024;
    /// How deep lists and objects may nest: the file, "elements", an element, a part of it and a vector
    /// inside that part make five.
    static constexpr int MostDepth = 16;
    /// The longest text of any field (a name, an id, a kind). [Units: bytes of UTF-8]
    static constexpr std::size_t LongestText = 200;
};
