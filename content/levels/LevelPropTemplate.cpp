/*
 * Holds each prop model as a table of coloured voxels and derives from it what is drawn, what
 * blocks the way and the single coloured box that stands for the prop. VoxelsOf picks the table,
 * Extent measures it at scale 1, and BlockOf and Shape scale and place the result. Build makes its
 * collider from BlockOf, and LevelProp::Check passes on the same box, so a change there alters
 * both.
 */
#include "content/levels/LevelPropTemplate.h"

#include <algorithm>
#include <span>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelParts.h"
#include "engine/GameObject.h"
#include "engine/Primitive.h"

namespace {

using Shape = engine::Primitive::Shape;

/// One voxel of a model: its shape, centre and size at scale 1, and colour.
struct Voxel {
    Shape shape;
    // Measured from the prop's foot to the voxel's centre, so a voxel resting on the ground has
    // half its height as y.
    engine::Vec3 at;
    engine::Vec3 size;
    engine::Color color;
};

constexpr engine::Color Bark{0.45f, 0.3f, 0.18f, 1.f};
constexpr engine::Color Leaves{0.25f, 0.62f, 0.3f, 1.f};
constexpr engine::Color LightLeaves{0.4f, 0.75f, 0.35f, 1.f};
constexpr engine::Color Stone{0.58f, 0.6f, 0.64f, 1.f};
constexpr engine::Color DarkStone{0.45f, 0.47f, 0.52f, 1.f};
constexpr engine::Color Wood{0.78f, 0.56f, 0.3f, 1.f};
constexpr engine::Color DarkWood{0.55f, 0.37f, 0.2f, 1.f};
constexpr engine::Color BarrelRed{0.8f, 0.25f, 0.2f, 1.f};
constexpr engine::Color Iron{0.22f, 0.23f, 0.27f, 1.f};
constexpr engine::Color Glow{1.f, 0.92f, 0.6f, 1.f};

// The top voxel ends at 2.7 + 0.2 = 2.9, the height that the help text of LevelProp's scale field
// quotes; change them together.
constexpr Voxel Tree[] = {
    {Shape::Box, {0.f, 0.5f, 0.f}, {0.3f, 1.f, 0.3f}, Bark},
    {Shape::Box, {0.f, 1.45f, 0.f}, {1.4f, 0.9f, 1.4f}, Leaves},
    {Shape::Box, {0.f, 2.2f, 0.f}, {1.f, 0.6f, 1.f}, LightLeaves},
    {Shape::Box, {0.f, 2.7f, 0.f}, {0.5f, 0.4f, 0.5f}, LightLeaves},
};
constexpr Voxel Rock[] = {
    {Shape::Box, {0.f, 0.25f, 0.f}, {1.f, 0.5f, 0.8f}, Stone},
    {Shape::Box, {0.15f, 0.65f, -0.05f}, {0.6f, 0.4f, 0.6f}, DarkStone},
    {Shape::Box, {-0.3f, 0.35f, 0.3f}, {0.4f, 0.3f, 0.4f}, DarkStone},
};
constexpr Voxel Crate[] = {
    {Shape::Box, {0.f, 0.45f, 0.f}, {0.9f, 0.9f, 0.9f}, Wood},
    {Shape::Box, {0.f, 0.1f, 0.f}, {0.96f, 0.12f, 0.96f}, DarkWood},
    {Shape::Box, {0.f, 0.8f, 0.f}, {0.96f, 0.12f, 0.96f}, DarkWood},
};
constexpr Voxel Barrel[] = {
    {Shape::Cylinder, {0.f, 0.45f, 0.f}, {0.7f, 0.9f, 0.7f}, BarrelRed},
    {Shape::Cylinder, {0.f, 0.2f, 0.f}, {0.74f, 0.08f, 0.74f}, Iron},
    {Shape::Cylinder, {0.f, 0.7f, 0.f}, {0.74f, 0.08f, 0.74f}, Iron},
};
constexpr Voxel Lamp[] = {
    {Shape::Box, {0.f, 0.1f, 0.f}, {0.4f, 0.2f, 0.4f}, Iron},
    {Shape::Box, {0.f, 1.2f, 0.f}, {0.15f, 2.2f, 0.15f}, Iron},
    {Shape::Box, {0.f, 2.45f, 0.f}, {0.4f, 0.3f, 0.4f}, Glow},
    {Shape::Box, {0.f, 2.65f, 0.f}, {0.5f, 0.1f, 0.5f}, Iron},
};

std::span<const Voxel> VoxelsOf(LevelProp::Model model) {
    switch (model) {
        case LevelProp::Model::Tree:
            return Tree;
        case LevelProp::Model::Rock:
            return Rock;
        case LevelProp::Model::Crate:
            return Crate;
        case LevelProp::Model::Barrel:
            return Barrel;
        case LevelProp::Model::Lamp:
            return Lamp;
    }
    // Reached only by a value outside the enumerators; a new model needs its own case above, or it
    // shows as a crate.
    return Crate;
}

}  // namespace

engine::Vec3 LevelPropTemplate::Extent(LevelProp::Model model) {
    // Both corners start at the foot, so the extent includes that point, and the height counts
    // from the foot rather than from the lowest voxel. For the rock, z runs from -0.4 to 0.5, a
    // depth of 0.9.
    engine::Vec3 low(0.f), high(0.f);
    for (const Voxel& voxel : VoxelsOf(model)) {
        low = glm::min(low, voxel.at - 0.5f * voxel.size);
        high = glm::max(high, voxel.at + 0.5f * voxel.size);
    }
    return engine::Vec3(high.x - low.x, high.y, high.z - low.z);
}

LevelBox LevelPropTemplate::BlockOf(const LevelProp& prop) {
    const engine::Vec3 extent = Extent(prop.model) * prop.scale;
    // The minimum applies after scaling, so a prop scaled down still blocks up to BlockHeight.
    // Half the height is then added to the position, which keeps the box's bottom at the foot.
    const float height = std::max(extent.y, BlockHeight);
    return LevelBox{prop.position + engine::Vec3(0.f, 0.5f * height, 0.f), engine::Vec3(extent.x, height, extent.z),
                    prop.spin};
}

LevelShape LevelPropTemplate::Shape(const LevelProp& prop) {
    const Voxel* largest = nullptr;
    // The voxel with the widest footprint gives the colour, the first one on a tie: for the tree,
    // the 1.4 by 1.4 leaves win over the 1 by 1 ones above them.
    for (const Voxel& voxel : VoxelsOf(prop.model))
        if (!largest || voxel.size.x * voxel.size.z > largest->size.x * largest->size.z) largest = &voxel;
    const engine::Vec3 extent = Extent(prop.model) * prop.scale;
    // Uses the model's own scaled height, without the minimum that BlockOf applies.
    LevelShape shape{LevelBox{prop.position + engine::Vec3(0.f, 0.5f * extent.y, 0.f), extent, prop.spin},
                     largest ? largest->color : engine::Color(1.f),
                     prop.solid,
                     prop.id,
                     {}};
    for (const auto& choice : LevelProp::Models)
        if (choice.value == prop.model) shape.what = choice.name;
    return shape;
}

void LevelPropTemplate::Build(const LevelProp& prop, const LevelBuild& build) {
    auto& object = LevelParts::Child(build.parent, prop.id, "Prop", prop.position, prop.spin);
    object.SetTag("prop");
    for (const Voxel& voxel : VoxelsOf(prop.model)) {
        // Offset and size scale together, so that the voxels keep touching at any scale.
        auto& part = LevelParts::Child(object.transform(), "voxel", "voxel", voxel.at * prop.scale);
        part.AddComponent<engine::Primitive>(voxel.shape, voxel.size * prop.scale, voxel.color);
    }
    if (!prop.solid) return;
    // The block is the prop's child: where it stands in the level less the prop's own place and turn.
    LevelBox footprint = BlockOf(prop);
    footprint.position -= prop.position;
    // The parent already carries the spin; leaving it here would turn a prop of 30 degrees' spin
    // by 60.
    footprint.yaw = 0.f;
    auto& block = LevelParts::StaticBox(object.transform(), "Block", "Block", footprint, engine::Color(0.f));
    block.SetTag("passable");
    // StaticBox makes a drawn box; hiding it leaves just the voxels to see while the collider
    // stays.
    block.GetComponent<engine::Primitive>()->visible = false;
}
