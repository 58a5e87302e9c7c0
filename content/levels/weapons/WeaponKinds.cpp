/*
 * Keeps the list of weapon kinds and, beside it, the choices offered for pads. Instance() builds
 * the shared list once from BuiltIn(); after that Add and Remove change it, and both call Listed()
 * so that the pad choices follow. Lookups walk the list in registration order.
 */
#include "content/levels/weapons/WeaponKinds.h"

#include <algorithm>

#include "content/levels/weapons/HandGunsWeapon.h"
#include "content/levels/weapons/MachineGunWeapon.h"
#include "content/levels/weapons/RocketWeapon.h"
#include "content/levels/weapons/TankWeapon.h"

WeaponKinds& WeaponKinds::Instance() {
    static WeaponKinds kinds = BuiltIn();
    return kinds;
}

WeaponKinds WeaponKinds::BuiltIn() {
    WeaponKinds kinds;
    kinds.AddBuiltIns();
    return kinds;
}

// The hand guns first: the hero starts with them, and his first body is theirs.
void WeaponKinds::AddBuiltIns() {
    Register<HandGunsWeapon>();
    Register<RocketWeapon>();
    Register<MachineGunWeapon>();
    Register<TankWeapon>();
}

bool WeaponKinds::Add(std::unique_ptr<const WeaponKind> kind) {
    // Number and name must both be new, so either Find has at most one match. A refused kind is
    // destroyed along with the argument.
    if (!kind || Find(kind->Id()) || Find(kind->Name())) return false;
    kinds_.push_back(std::move(kind));
    Listed();
    return true;
}

bool WeaponKinds::Remove(Hero::WeaponType id) {
    auto found = std::find_if(kinds_.begin(), kinds_.end(), [id](const auto& kind) { return kind->Id() == id; });
    if (found == kinds_.end()) return false;
    // Destroys the kind, so a pointer that Find gave for it dangles; the remaining kinds keep
    // their order.
    kinds_.erase(found);
    Listed();
    return true;
}

const WeaponKind* WeaponKinds::Find(Hero::WeaponType id) const {
    for (const auto& kind : kinds_)
        if (kind->Id() == id) return kind.get();
    return nullptr;
}

const WeaponKind* WeaponKinds::Find(std::string_view name) const {
    for (const auto& kind : kinds_)
        if (kind->Name() == name) return kind.get();
    return nullptr;
}

std::string_view WeaponKinds::NameOf(Hero::WeaponType id) const {
    const WeaponKind* kind = Find(id);
    return kind ? kind->Name() : std::string_view("?");
}

void WeaponKinds::Listed() {
    // Rebuilt from scratch, so the choices keep the order of `kinds_`.
    padChoices_.clear();
    for (const auto& kind : kinds_)
        if (kind->OnPads()) padChoices_.push_back({kind->Id(), kind->Name()});
}
