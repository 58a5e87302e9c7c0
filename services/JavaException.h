#pragma once
// A failure on the Java side of the Android bridge (a missing class, method or field, a null target, or
// an exception the Java code threw); what() is the Java exception's text.
#include <stdexcept>
#include <string>

namespace Kembra {

class JavaException : public std::runtime_error {
public:
    explicit JavaException(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace Kembra
