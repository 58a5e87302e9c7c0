#include "content/levels/LevelWeaponPadTemplate.h"

#include <vector>

#include "content/levels/LevelParts.h"
#include "content/levels/LevelPriceTag.h"
#include "game/level/LevelMarker.h"
#include "game/pixels/ItemsUnlock.h"

namespace {

constexpr engine::Color PadColor{0.25f, 0.55f, 0.9f, 1.f};
/// Heights above a weapon pad of its weapon model and of its price label. [Units: wu]
constexpr float PadItemHeight = 0.9f;
constexpr float PadLabelHeight = 2.2f;

/// One box of a pad's voxel weapon model, placed relative to the model. [Units: wu]
struct ModelBox {
    engine::Vec3 position;
    engine::Vec3 size;
    engine::Color color;
};

std::vector<ModelBox> WeaponModel(LevelWeaponPad::Weapon weapon) {
    constexpr engine::Color Steel{0.3f, 0.32f, 0.35f, 1.f};
    constexpr engine::Color Olive{0.4f, 0.47f, 0.25f, 1.f};
    constexpr engine::Color Warhead{0.85f, 0.25f, 0.2f, 1.f};
    switch (weapon) {
        case LevelWeaponPad::Weapon::Rocket:  // a launch tube with a rocket in its mouth and a grip
            return {{{0.f, 0.f, 0.f}, {0.3f, 0.3f, 1.1f}, Olive},
                    {{0.f, 0.f, 0.6f}, {0.22f, 0.22f, 0.2f}, Warhead},
                    {{0.f, -0.25f, -0.1f}, {0.1f, 0.25f, 0.12f}, Steel}};
        case LevelWeaponPad::Weapon::MachineGun:  // body, long barrel, magazine
            return {{{0.f, 0.f, 0.f}, {0.25f, 0.3f, 0.7f}, Steel},
                    {{0.f, 0.05f, 0.6f}, {0.1f, 0.1f, 0.6f}, Steel},
                    {{0.f, -0.28f, 0.1f}, {0.14f, 0.3f, 0.16f}, Olive}};
        case LevelWeaponPad::Weapon::Tank:  // hull, turret, gun
            return {{{0.f, -0.1f, 0.f}, {0.9f, 0.3f, 1.2f}, Olive},
                    {{0.f, 0.15f, -0.05f}, {0.55f, 0.25f, 0.55f}, Olive},
                    {{0.f, 0.15f, 0.5f}, {0.1f, 0.1f, 0.6f}, Steel}};
        case LevelWeaponPad::Weapon::Gun:  // no pad offers the hand guns
            break;
    }
    return {};
}

/// The pad's weapon model ("item") standing over the pad.
engine::Transform& AddWeaponModel(engine::Transform& pad, LevelWeaponPad::Weapon weapon) {
    auto& model = engine::GameObject::Create("item");
    model.transform().SetParent(&pad, false);
    model.transform().SetLocalPosition(engine::Vec3(0.f, PadItemHeight, 0.f));
    for (const ModelBox& box : WeaponModel(weapon)) {
        auto& part = engine::GameObject::Create("part");
        part.transform().SetParent(&model.transform(), false);
        part.transform().SetLocalPosition(box.position);
        LevelParts::BoxShape(part, box.size, box.color);
    }
    return model.transform();
}

}  // namespace

// The pad's own object holds its designer fields; its child "contact" is the volume the hero stands in.
void LevelWeaponPadTemplate::Build(const LevelWeaponPad& pad, const LevelBuild& build) {
    auto& object = LevelParts::Child(build.parent, pad.id, "WeaponPad", pad.position, pad.facing);
    auto& marker = object.AddComponent<LevelMarker>("weaponPad");
    marker.fields["weaponType"] = static_cast<float>(pad.weaponType);
    marker.fields["price"] = static_cast<float>(pad.price);
    auto& holder = LevelParts::BoxShape(object, engine::Vec3(PadSize, PadThickness, PadSize), PadColor);

    auto& contact = LevelParts::Child(object.transform(), "contact", "contact", engine::Vec3(0.f));
    contact.SetTag("items");
    const engine::Vec3 size(PadSize, PadTriggerHeight, PadSize);
    LevelParts::Collider(contact, size, true, engine::Vec3(0.f, PadTriggerHeight * 0.5f, 0.f));

    auto& unlock = object.AddComponent<ItemsUnlock>();
    unlock.item = AddWeaponModel(object.transform(), pad.weaponType);
    unlock.contactObject = contact;
    unlock.unlockRequire = pad.price;
    unlock.weaponType = pad.weaponType;
    unlock.holderMeshRenderer = holder;
    auto& label = LevelParts::Child(object.transform(), "itemCost", "itemCost", engine::Vec3(0.f, PadLabelHeight, 0.f));
    // The pad turns its label to the camera every frame.
    unlock.itemCost = LevelPriceTag::Build(label, pad.price, LevelPriceTag::Turn::TowardsCamera);
    unlock.itemCostObject = label;
}
