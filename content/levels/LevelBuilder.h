#pragma once
// The level loader: turns a LevelDescription into the level's object tree, the way docs/levels.md
// promises. It makes the level-wide part: the root with the LevelController and its NavMeshSurface,
// the groups of enemies and of bosses (inactive until the mesh is baked), the finish (a trigger volume
// tagged "Finish" under its gate, LevelFinishTemplate), the hero start ("HeroStart", with the pixel rate
// in its LevelMarker), the scenery round the track (LevelScenery) and the level's tuning of the weapons
// (a WeaponTuning on the root, when the level tunes any). Each element's objects come from its kind's
// template (LevelKinds), kind by kind in the kinds' order.
#include <string>

#include "content/levels/LevelBuild.h"
#include "content/levels/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

class LevelController;

class LevelBuilder {
public:
    /// Builds the level as a new object named `name` under `parent` (the scene root when null), keeping
    /// the file's positions as positions relative to it. The tree wakes as one when it is whole.
    static engine::GameObject& Build(const LevelDescription& level, engine::Transform* parent,
                                     const std::string& name = "Level");
    /// Builds the level into `root`, an object that is not awake yet (a template's root).
    static void Fill(engine::GameObject& root, const LevelDescription& level);

private:
    /// Where the objects of a kind go; a group is made the first time a kind asks for it, so the
    /// objects come in the kinds' order.
    static engine::Transform& Parent(LevelBuild::Group group, engine::Transform& root, LevelController& controller);
    static void AddHeroStart(engine::Transform& parent, const LevelHeroStart& hero);
};
