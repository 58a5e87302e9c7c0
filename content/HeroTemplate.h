#pragma once
// The hero as the designer builds him: the template "Hero", a root named and tagged "Player" with his
// controller, pixel store, navigation agent and trigger volume, the four voxel bodies (hand guns,
// rocket launcher, machine gun, tank) with their animators, the aim points, the stack nodes and the
// two switch effects. The gameplay scene adds what lives outside him (joystick, pixel parent).
//
// Node names the weapons look up (each once in the tree): "Model", "GunCharacter", "LeftGun",
// "RightGun", "LeftGunMuzzle", "RightGunMuzzle", "LeftTarget", "RightTarget", "RocketCharacter",
// "RocketLauncher", "RocketMuzzle", "MachineGunCharacter", "MachineGun", "MachineGunMuzzle",
// "TankCharacter", "TopTank", "LeftGunPos", "LeftTargetPos", "RightGunPos", "RightTargetPos",
// "StackPoint", "StackAnchor", "RocketStack", "MachineGunStack", "SpinningLightEffect",
// "SpinningLifeEffect". Bone names ("Hips", "Spine", "ArmL" ...) repeat in each body, since clips
// drive bones by name.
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
