#include "content/levels/LevelWeaponPadTemplate.h"

#include "content/levels/LevelParts.h"
#include "content/levels/LevelPriceTag.h"
#include "content/levels/weapons/WeaponKinds.h"
#include "game/level/LevelMarker.h"
#include "game/pixels/ItemsUnlock.h"

namespace {

constexpr engine::Color PadColor{0.25f, 0.55f, 0.9f, 1.f};
/// Heights above a weapon pad of its weapon model and of its price label. [Units: wu]
constexpr float PadItemHeight = 0.9f;
constexpr float PadLabelHeight = 2.2f;

/// The pad's weapon model ("item") standing over the pad, as its weapon's description draws it.
engine::Transform& AddWeaponModel(engine::Transform& pad, LevelWeaponPad::Weapon weapon) {
    auto& model = engine::GameObject::Create("item");
    model.transform().SetParent(&pad, false);
    model.transform().SetLocalPosition(engine::Vec3(0.f, PadItemHeight, 0.f));
    const WeaponKind* kind = WeaponKinds::Instance().Find(weapon);
    if (!kind) return model.transform();
    for (const WeaponModelBox& box : kind->PadModel()) {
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
