#pragma once
// The parts the hero's bodies are built from: nodes and boxes under a parent, bones that turn about their
// joint, a voxel person with the bones the clips drive ("Hips" > "Spine" > "Head", "ArmL" > "ForearmL" >
// "HandL" ...), the state machine of a body's locomotion, and the clips of a body that carries a heavy
// weapon in both hands ("CarryIdle", "CarryRun", "CarryRunBack"). Every weapon's body uses them.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "content/levels/weapons/HeroBuild.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "game/level/Hero.h"
#include "game/player/HeroBody.h"

class VoxelBody {
public:
    /// The colours of a person's parts.
    struct Palette {
        engine::Color skin;
        engine::Color shirt;
        engine::Color trousers;
        engine::Color hair;
    };
    /// The bones of a person that weapons and aims are fixed to.
    struct Skeleton {
        engine::Transform* spine = nullptr;
        engine::Transform* armL = nullptr;
        engine::Transform* forearmL = nullptr;
        engine::Transform* handL = nullptr;
        engine::Transform* armR = nullptr;
        engine::Transform* forearmR = nullptr;
        engine::Transform* handR = nullptr;
    };
    /// A looping state of a body, entered by its trigger, playing `clip`.
    struct Locomotion {
        const char* trigger;
        const char* clip;
        float speed = 1.f;
    };

    static constexpr engine::Color Dark{0.12f, 0.12f, 0.14f, 1.f};
    static constexpr engine::Color GunMetal{0.25f, 0.27f, 0.3f, 1.f};
    /// The column's anchor on a body's back: slot 1 sits 1.2 below it, at the small of the back. [Units: wu]
    static constexpr engine::Vec3 StackOnBack{0.f, 2.1f, -0.36f};

    /// An empty node named `name` under `parent` at local `at`.
    static engine::GameObject& Node(const std::string& name, engine::Transform& parent, engine::Vec3 at);
    /// A box of `size` and `color` at local `at`.
    static engine::GameObject& Box(const std::string& name, engine::Transform& parent, engine::Vec3 at,
                                   engine::Vec3 size, engine::Color color);
    /// A joint at `at` whose box hangs from it by `shapeAt`, so that the part turns about the joint.
    static engine::Transform& Bone(const std::string& name, engine::Transform& parent, engine::Vec3 at,
                                   engine::Vec3 size, engine::Vec3 shapeAt, engine::Color color);
    /// A voxel person about 2 units tall standing on the body's origin, looking along +Z.
    static Skeleton Person(engine::Transform& body, const Palette& colors);
    /// A body node named `name` with a person in it and an animator playing `controller`.
    static engine::GameObject& Body(const char* name, engine::Transform& parent, const Palette& colors,
                                    std::shared_ptr<const engine::AnimatorController> controller, Skeleton& skeleton);
    /// A looping state per locomotion trigger, each reachable from every other one by its trigger; the
    /// first is the entry state. "Die" holds its last pose, "Win" loops; both are reached from any state.
    static std::shared_ptr<const engine::AnimatorController> Controller(std::initializer_list<Locomotion> states);
    /// Adds the clips of a body carrying a weapon in both hands to the clip library, where missing.
    static void AddCarryClips();

    /// A body that carries `weapon` in both hands, added to the hero being built: a person named `name`
    /// beside the model, whose animator has a state per trigger of `motions` (not firing: the carrying
    /// clips; firing: the shooting clips, standing at `shootIdleSpeed`), the weapon's model that `mount`
    /// fixes to his skeleton, and the column's node `stackName` on his back.
    static engine::GameObject& CarriedBody(HeroBuild& build, Hero::WeaponType weapon, const char* name,
                                           const Palette& colors, const HeroBody::Motions& motions,
                                           float shootIdleSpeed, const char* stackName,
                                           const std::function<void(const Skeleton&)>& mount);
};
