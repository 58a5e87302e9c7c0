#pragma once
// One value of a field that level files give by name ("weaponType": "Rocket"): the value and the name.
// A record lists a field's choices once, in a table of these, and reading, writing and the guide use it.
#include <string_view>

template <class E>
struct LevelChoice {
    E value;
    std::string_view name;
};
