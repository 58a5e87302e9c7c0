/*
 * Reads the "color" of a JSON material and remembers it by path. ColorOf loads the text, Parse
 * picks the reader that fits the field's form (hex string, array or object), and whatever cannot
 * be read becomes opaque white. That white is cached too, so a later call for a cached path
 * neither loads nor warns again.
 */
#include "engine/MaterialLibrary.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

bool HexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // strtoul would accept a sign or blanks and stop at a bad character, so every digit is checked
    // first.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    const unsigned long value = std::strtoul(text.c_str() + 1, nullptr, 16);
    const bool hasAlpha = text.size() == 9;
    // Drops the alpha byte: "#ff800080" gives rgb 0xff8000 and alpha 0x80, about 0.5.
    const unsigned long rgb = hasAlpha ? value >> 8 : value;
    out = Color(static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
                static_cast<float>(rgb & 0xff) / 255.f, hasAlpha ? static_cast<float>(value & 0xff) / 255.f : 1.f);
    return true;
}

bool ArrayColor(const nlohmann::json& array, Color& out) {
    if (array.size() != 3 && array.size() != 4) return false;
    Color c(1.f);
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (!array[i].is_number()) return false;
        c[static_cast<int>(i)] = array[i].get<float>();
    }
    out = c;
    return true;
}

bool ObjectColor(const nlohmann::json& object, Color& out) {
    Color c(1.f);
    const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        auto it = object.find(names[i]);
        if (it == object.end()) {
            // Only alpha may be missing; it then stays 1.
            if (i < 3) return false;
            continue;
        }
        if (!it->is_number()) return false;
        c[i] = it->get<float>();
    }
    out = c;
    return true;
}

}  // namespace

Color MaterialLibrary::Parse(std::string_view json, bool* ok) {
    if (ok) *ok = false;
    // With exceptions off, bad JSON yields a discarded value, which is not an object and so ends
    // in white.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object() || !doc.contains("color")) return Color(1.f);
    const nlohmann::json& field = doc["color"];
    Color c(1.f);
    const bool read = (field.is_string() && HexColor(field.get<std::string>(), c)) ||
                      (field.is_array() && ArrayColor(field, c)) || (field.is_object() && ObjectColor(field, c));
    if (ok) *ok = read;
    // The array and object readers do not check the range, so [2, 0.5, -1] becomes (1, 0.5, 0)
    // here.
    return read ? glm::clamp(c, Color(0.f), Color(1.f)) : Color(1.f);
}

Color MaterialLibrary::ColorOf(const std::string& path) {
    if (path.empty()) return Color(1.f);
    if (auto it = colors_.find(path); it != colors_.end()) return it->second;
    Color color(1.f);
    if (auto text = Resources::LoadText(path)) {
        bool ok = false;
        color = Parse(*text, &ok);
        if (!ok) Log::Warning("Renderer: material '" + path + "' has no readable \"color\"; drawn white");
    }
    colors_.emplace(path, color);
    return color;
}

}  // namespace engine
