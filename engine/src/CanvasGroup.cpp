/*
 * Combines the canvas groups from an object up to its root into one alpha, one interactable and
 * one raycast answer. Without groups these are 1, true and true.
 */
#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

namespace {

/// Calls `f` with every enabled group that applies to `object`, nearest first.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups does not end the walk
        // either.
        if (!group || !group->enabled()) continue;
        f(*group);
        // Tested after the call, so the group that cuts off its parents still counts itself.
        if (group->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.f;
    // Alphas multiply: 0.5 inside 0.5 gives 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= Math::Clamp01(g.alpha); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
