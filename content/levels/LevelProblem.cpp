/*
 * Joins file, field and message into one line, cleaning each part first so that a line break
 * inside it cannot split the line.
 */
#include "content/levels/LevelProblem.h"

namespace {

std::string OneLine(std::string_view text) {
    std::string line(text);
    // Where char is signed, bytes from 0x80 up are negative; without the cast, UTF-8 letters would
    // become '?'.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return line;
}

}  // namespace

std::string LevelProblem::Line(std::string_view file) const {
    return OneLine(file) + ": " + OneLine(field) + ": " + OneLine(message);
}
