#include "content/levels/LevelPriceTag.h"

#include <string>

#include "content/levels/LevelParts.h"

namespace {

constexpr engine::Color CubeColor{1.f, 0.79f, 0.24f, 1.f};
/// Resolution of the letters; they are large on the screen. [Units: px]
constexpr float LetterResolution = 64.f;
/// The cube is turned a little, so that its sides show beside its top.
constexpr float IconYaw = 30.f;

}  // namespace

engine::WorldText& LevelPriceTag::Build(engine::GameObject& label, int price, Turn turn) {
    auto& text = label.AddComponent<engine::WorldText>();
    text.text = std::to_string(price);
    text.characterSize = CharacterSize;
    text.fontSize = LetterResolution;
    text.anchor = engine::TextAnchor::MiddleRight;
    const float right = turn == Turn::World ? 1.f : -1.f;
    auto& cube = LevelParts::Child(label.transform(), "cube", "cube",
                                   engine::Vec3(right * (IconGap + 0.5f * IconSize), 0.f, 0.f), IconYaw);
    LevelParts::BoxShape(cube, engine::Vec3(IconSize), CubeColor);
    return text;
}
