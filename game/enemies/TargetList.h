#pragma once
// The list of the level's live enemies that every weapon picks its target from, one per gameplay scene,
// on the hero's object. Play registers the level's enemies; an enemy that dies takes itself off. The
// hero's weapon coordinator (ShootController) is this list with the weapons on top; the enemies reach
// the list, and what the held weapon does to an enemy that reaches the hero, through this class and so
// never depend on the weapons.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class TargetList : public engine::Behaviour {
public:
    /// The list of the gameplay scene created last, or nullptr once it is gone.
    static TargetList* Instance();

    /// Live enemies, in the order they were registered.
    std::vector<engine::Ref<engine::Transform>> enemies;

    /// Play begins: appends every direct child of the level's enemy group, then of its boss group, in
    /// child order. The list is not cleared first.
    void StartGame();
    /// Removes the first occurrence of `enemy`; an enemy that is not listed is ignored.
    void DestroyEnemy(const engine::Transform& enemy);

    /// The rule every weapon targets by: of the listed enemies strictly nearer to `from` than `range`,
    /// the nearest, the earlier listed on a tie; nullptr when there is none or no list.
    static engine::Transform* NearestEnemy(engine::Vec3 from, float range);

    /// The hero's held weapon runs down an enemy that reaches him (the tank): the enemy dies instead of
    /// failing the level. A bare list has no weapons.
    virtual bool RunsDownEnemies() const { return false; }

protected:
    /// Becomes the Instance. A list that overrides Awake calls this first.
    void Awake() override;

private:
    static engine::Ref<TargetList> _instance;
};
