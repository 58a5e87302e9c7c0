#pragma once
// The tables of fields in the level designer's guide (docs/levels.md), made from the same descriptions
// that read and write level files, so that the guide cannot drift from the format: a test checks that
// the guide holds exactly these tables, each under its heading.
#include <string>
#include <vector>

#include "content/levels/LevelKinds.h"

class LevelGuide {
public:
    struct Table {
        /// The guide's heading the table stands under: a section's title, or a word of it (the kind
        /// "boss" stands under "enemy and boss").
        std::string heading;
        /// The Markdown table, one line per row, each ending in a line break.
        std::string text;
    };

    /// The file's top level, the hero start, the finish, the weapons with each registered weapon's
    /// tuning (under the weapon's key) and the bullets, the fields every element has, then each of the
    /// `kinds` in order.
    static std::vector<Table> Tables(const LevelKinds& kinds);
};
