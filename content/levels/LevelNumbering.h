#pragma once
// Which level file a level number plays. Levels are numbered from 1 without a gap; a number past the
// last shipped file plays the levels again from the start, ((n - 1) mod count) + 1, while the profile
// keeps the number itself.
#include <string>

class LevelNumbering {
public:
    /// The file number that level `level` plays among `count` files; `level` itself when there are none.
    static int FileNumber(int level, int count);
    /// The level files shipped in the resource folder's "Levels/": the highest number their names give
    /// (their count when the numbers run without a gap, as they must; a gap stops the game before the
    /// level it leaves empty, and the files past it keep their numbers).
    static int ShippedCount();
    /// "Levels/Level" + the file number that `level` plays among the shipped files.
    static std::string ResourcePath(int level);
};
