#pragma once
// Settings for a whole branch of user interface at once: an alpha that multiplies the alpha of every
// graphic below (fading shields and popups), whether the buttons below respond, and whether the
// graphics below take the pointer at all. Groups above one another combine (alphas multiply, either
// switch off wins) up to a group that ignores its parents. A disabled group has no effect.
#include "engine/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Behaviour {
public:
    /// Opacity multiplier for everything below. [Limit: 0..1]
    float alpha = 1.f;
    /// Off: buttons below still take the pointer (and block what lies under them) but do not click.
    bool interactable = true;
    /// Off: graphics below are not hit, so the pointer reaches what lies under them.
    bool blocksRaycasts = true;
    /// Groups above this one do not apply to its branch.
    bool ignoreParentGroups = false;

    /// Product of the alphas of the enabled groups on `object` and above.
    static float AlphaAt(const GameObject& object);
    /// No enabled group on `object` or above switches interaction off.
    static bool InteractableAt(const GameObject& object);
    /// No enabled group on `object` or above lets rays through.
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace engine
