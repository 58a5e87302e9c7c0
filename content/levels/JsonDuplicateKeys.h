#pragma once
// Finds keys given twice in one JSON object. A JSON reader keeps only the last of them, so a designer
// who copied a line and changed the copy would see the other value win without a word.
#include <string>
#include <string_view>
#include <vector>

class JsonDuplicateKeys {
public:
    /// The paths ("elements[2].health") of the second and later uses of a key in one object, in text
    /// order; nothing when `text` is not JSON.
    static std::vector<std::string> Find(std::string_view text);
};
