/*
 * Turns a level description into an object tree under one inactive root. `Fill` puts the
 * controller on the root first, because the templates and `Parent` write their references into it,
 * then adds the elements, the finish, the scenery, the hero start and the weapon tuning. `Build`
 * wraps `Fill` for a level made directly in a scene and wakes the root last.
 */
#include "content/levels/LevelBuilder.h"

#include "content/levels/LevelFinishTemplate.h"
#include "content/levels/LevelKinds.h"
#include "content/levels/LevelParts.h"
#include "content/levels/LevelScenery.h"
#include "content/levels/LevelWeaponsTemplate.h"
#include "content/levels/PhysicsLayers.h"
#include "engine/NavMeshSurface.h"
#include "game/level/LevelController.h"
#include "game/level/LevelMarker.h"

namespace {

// An enemy group stays inactive until the level's mesh is baked.
engine::GameObject& Group(engine::Transform& root, const std::string& name) {
    auto& group = LevelParts::Child(root, name, name, engine::Vec3(0.f));
    group.SetActive(false);
    return group;
}

}  // namespace

engine::GameObject& LevelBuilder::Build(const LevelDescription& level, engine::Transform* parent,
                                        const std::string& name) {
    auto& root = engine::GameObject::Create(name);
    // Asleep while it is built, so that nothing wakes before the tree is whole.
    root.SetActive(false);
    if (parent) root.transform().SetParent(parent, false);
    Fill(root, level);
    root.SetActive(true);
    return root;
}

void LevelBuilder::Fill(engine::GameObject& root, const LevelDescription& level) {
    auto& controller = root.AddComponent<LevelController>();
    controller.NavMeshSurface = root.AddComponent<engine::NavMeshSurface>();
    engine::Transform& at = root.transform();
    PhysicsLayers::Apply();

    // `Parent` runs for each kind, even one without elements in this level, so the kinds' order
    // alone decides which group comes first.
    for (const auto& kind : LevelKinds::Instance().all())
        kind->Build(level.elements, {Parent(kind->Under(), at, controller), controller});
    // Makes whichever group no kind asked for, so that the controller's references to both are set
    // even in a level without enemies; for a group that exists the call changes nothing.
    Parent(LevelBuild::Group::Enemies, at, controller);
    Parent(LevelBuild::Group::Bosses, at, controller);

    LevelFinishTemplate::Build(level.finish, at);
    LevelScenery::Build(at, level);
    AddHeroStart(at, level.hero);
    LevelWeaponsTemplate::Build(level.weapons, root);
}

engine::Transform& LevelBuilder::Parent(LevelBuild::Group group, engine::Transform& root, LevelController& controller) {
    if (group == LevelBuild::Group::Root) return root;
    const bool bosses = group == LevelBuild::Group::Bosses;
    // The controller's own field serves as the memory of whether the group was made: the first
    // call fills it, later ones return the same transform. A second controller would therefore get
    // groups of its own.
    engine::Ref<engine::Transform>& transform = bosses ? controller.bossTransform : controller.enemiesTransform;
    if (transform.IsNone()) {
        auto& object = Group(root, bosses ? "boss" : "enemies");
        if (bosses)
            controller.boss = object;
        else
            controller.enemies = object;
        transform = object.transform();
    }
    return *transform;
}

void LevelBuilder::AddHeroStart(engine::Transform& parent, const LevelHeroStart& hero) {
    auto& object = LevelParts::Child(parent, "HeroStart", "HeroStart", hero.position, hero.facing);
    auto& marker = object.AddComponent<LevelMarker>("hero");
    // The marker holds its fields as floats, so the whole-number rate is converted here.
    marker.fields["pixelRate"] = static_cast<float>(hero.pixelRate);
}
