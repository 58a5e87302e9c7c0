#pragma once
// Builds a weapon pad: an object named by its id or "WeaponPad" with the drawn holder, the
// `ItemsUnlock` and a LevelMarker with its weapon and price; its children are the contact volume
// ("contact", tagged "items"), the voxel weapon model ("item") and the price label ("itemCost").
#include "content/levels/LevelBuild.h"
#include "content/levels/LevelWeaponPad.h"

class LevelWeaponPadTemplate {
public:
    /// Footprint and thickness of a weapon pad. [Units: wu]
    static constexpr float PadSize = 2.f;
    static constexpr float PadThickness = 0.1f;
    /// Height of the trigger volume above a pad. [Units: wu]
    static constexpr float PadTriggerHeight = 1.f;

    static void Build(const LevelWeaponPad& pad, const LevelBuild& build);
};
