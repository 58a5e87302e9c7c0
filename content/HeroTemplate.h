#pragma once
// The hero as the designer builds him: the template "Hero", a root named and tagged "Player" with his
// controller, pixel store, navigation agent and trigger volume, the aim points of the hand guns
// ("LeftTarget", "RightTarget"), the stack point ("StackPoint"), the model node ("Model"), a body for
// every registered weapon in registry order (each weapon's description says the names of its nodes:
// content/levels/weapons), and the two switch effects ("SpinningLightEffect" for a weapon carried in hand,
// "SpinningLifeEffect" for a vehicle). The gameplay scene adds what lives outside him (joystick, pixel
// parent) and the behaviours of his weapons (CombatContent). Bone names ("Hips", "Spine", "ArmL" ...)
// repeat in each body, since clips drive bones by name.
#include <string_view>

namespace engine {
class Transform;
}

class HeroTemplate {
public:
    static constexpr std::string_view Name = "Hero";

    /// Registers the template and the clips of his bodies with the running engine.
    static void Register();
    /// The first node named `name` at or below `root`, depth first, inactive ones included; nullptr
    /// when there is none.
    static engine::Transform* FindPart(engine::Transform& root, std::string_view name);
};
