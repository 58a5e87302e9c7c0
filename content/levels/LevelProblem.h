#pragma once
// One thing wrong with a level file: the field it concerns ("elements[4].price", "finish", or "(file)"
// for the file as a whole) and what is wrong, in words a level designer reads.
#include <string>
#include <string_view>

struct LevelProblem {
    std::string field;
    std::string message;

    /// "file: field: problem" on one line; control characters print as '?'.
    std::string Line(std::string_view file) const;

    bool operator==(const LevelProblem&) const = default;
};
