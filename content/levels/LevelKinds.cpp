/*
 * Keeps the registry of element kinds, a list searched by name. Instance gives the shared
 * registry, filled with the built-in kinds on first use, while BuiltIn makes a separate one.
 * Registration order matters beyond lookup: Names returns it, and level files are written in it.
 */
#include "content/levels/LevelKinds.h"

#include "content/levels/LevelBoss.h"
#include "content/levels/LevelBossTemplate.h"
#include "content/levels/LevelBridge.h"
#include "content/levels/LevelBridgeTemplate.h"
#include "content/levels/LevelBrute.h"
#include "content/levels/LevelBruteTemplate.h"
#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelEnemyTemplate.h"
#include "content/levels/LevelGround.h"
#include "content/levels/LevelGroundTemplate.h"
#include "content/levels/LevelHazard.h"
#include "content/levels/LevelHazardTemplate.h"
#include "content/levels/LevelPixel.h"
#include "content/levels/LevelPixelGroup.h"
#include "content/levels/LevelPixelGroupTemplate.h"
#include "content/levels/LevelPixelTemplate.h"
#include "content/levels/LevelProp.h"
#include "content/levels/LevelPropTemplate.h"
#include "content/levels/LevelRunner.h"
#include "content/levels/LevelRunnerTemplate.h"
#include "content/levels/LevelSpinner.h"
#include "content/levels/LevelSpinnerTemplate.h"
#include "content/levels/LevelWall.h"
#include "content/levels/LevelWallTemplate.h"
#include "content/levels/LevelWeaponPad.h"
#include "content/levels/LevelWeaponPadTemplate.h"

LevelKinds& LevelKinds::Instance() {
    // Initialised once, on the first call, even if several threads arrive together; kinds
    // registered on it later are seen by all its users.
    static LevelKinds kinds = BuiltIn();
    return kinds;
}

// Returned by value, so adding a kind to the result leaves the shared registry as it was.
LevelKinds LevelKinds::BuiltIn() {
    LevelKinds kinds;
    kinds.AddBuiltIns();
    return kinds;
}

// The built-in kinds, in the order the level builder makes their objects: the geometry first, then
// what lies on it, then the obstacles, the enemies and the bosses.
void LevelKinds::AddBuiltIns() {
    // Each call pairs a record with its template, and the record's Kind supplies the name used in
    // files. Moving a line changes both the build order and the order of elements in written
    // files.
    Register<LevelGround, LevelGroundTemplate>();
    Register<LevelWall, LevelWallTemplate>();
    Register<LevelProp, LevelPropTemplate>();
    Register<LevelBridge, LevelBridgeTemplate>();
    Register<LevelPixel, LevelPixelTemplate>();
    Register<LevelPixelGroup, LevelPixelGroupTemplate>();
    Register<LevelWeaponPad, LevelWeaponPadTemplate>();
    Register<LevelHazard, LevelHazardTemplate>();
    Register<LevelSpinner, LevelSpinnerTemplate>();
    Register<LevelEnemy, LevelEnemyTemplate>();
    Register<LevelRunner, LevelRunnerTemplate>();
    Register<LevelBrute, LevelBruteTemplate>();
    Register<LevelBoss, LevelBossTemplate>();
}

bool LevelKinds::Add(std::unique_ptr<const LevelKind> kind) {
    // Names must be unique because Find stops at the first match, so a second kind of the same
    // name could never be reached. The kind registered first stays, and the refused one is
    // destroyed with the argument.
    if (!kind || Find(kind->Name())) return false;
    kinds_.push_back(std::move(kind));
    return true;
}

// The registry keeps ownership of the kind returned. Adding more kinds moves only the owning
// pointers, so a pointer obtained earlier stays valid as long as the registry holds that kind.
const LevelKind* LevelKinds::Find(std::string_view name) const {
    for (const auto& kind : kinds_)
        if (kind->Name() == name) return kind.get();
    return nullptr;
}

// The views do not own their text; for kinds made by LevelKindOf they refer to the record's Kind
// constant.
std::vector<std::string_view> LevelKinds::Names() const {
    std::vector<std::string_view> names;
    for (const auto& kind : kinds_) names.push_back(kind->Name());
    return names;
}
