#include "content/levels/LevelWeaponPad.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<LevelWeaponPad::Weapon, std::string_view>, 3> Names{{
    {LevelWeaponPad::Weapon::Rocket, "Rocket"},
    {LevelWeaponPad::Weapon::MachineGun, "MachineGun"},
    {LevelWeaponPad::Weapon::Tank, "Tank"},
}};

}  // namespace

std::string_view LevelWeaponPad::NameOf(Weapon weapon) {
    for (const auto& [value, name] : Names)
        if (value == weapon) return name;
    return "Rocket";
}

std::optional<LevelWeaponPad::Weapon> LevelWeaponPad::Named(std::string_view name) {
    for (const auto& [value, text] : Names)
        if (text == name) return value;
    return std::nullopt;
}
