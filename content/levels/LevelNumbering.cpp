/*
 * Wraps level numbers onto the shipped files, reading the file count anew for each path.
 */
#include "content/levels/LevelNumbering.h"

#include "content/levels/LevelFolder.h"
#include "engine/Resources.h"

int LevelNumbering::FileNumber(int level, int count) {
    if (count < 1 || level < 1) return level;
    // With 5 files, level 6 gives 5 % 5 + 1 = 1.
    return (level - 1) % count + 1;
}

int LevelNumbering::ShippedCount() { return LevelFolder(engine::Resources::folder() / "Levels").highest(); }

std::string LevelNumbering::ResourcePath(int level) {
    return "Levels/Level" + std::to_string(FileNumber(level, ShippedCount()));
}
