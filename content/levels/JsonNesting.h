#pragma once
// How deep a JSON text nests its lists and objects, found by one pass over the bytes without parsing:
// brackets inside strings do not count. The level file asks it before it parses, so that a file of
// forty thousand nested lists is refused at once instead of being parsed and walked.
#include <string_view>

class JsonNesting {
public:
    /// The deepest nesting of `text` ("[]" is 1, "{\"a\": [1]}" is 2), counting no further than
    /// `stopAbove` + 1. Text that is not JSON gives the depth its brackets would have.
    static int Depth(std::string_view text, int stopAbove);
};
