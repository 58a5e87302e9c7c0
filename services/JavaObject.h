#pragma once
// A handle on a Java object on the far side of the Android bridge. The empty handle is Java's null.
#include <cstdint>

namespace Kembra {

struct JavaObject {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaObject&) const = default;
};

}  // namespace Kembra
