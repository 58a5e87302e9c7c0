#pragma once
// A voxel prop that dresses a level: a tree, a rock, a crate, a barrel or a lamp post standing on the
// ground beside the track. A solid prop blocks the hero and the enemies like a wall (projectiles fly
// through it); one that is not solid is only drawn.
#include <array>
#include <string>
#include <string_view>

#include "content/levels/LevelChoice.h"
#include "content/levels/LevelField.h"
#include "engine/Math.h"

class LevelRecordReader;

struct LevelProp {
    /// The voxel models a prop can show.
    enum class Model { Tree, Rock, Crate, Barrel, Lamp };

    static constexpr std::string_view Kind = "prop";
    /// The models as level files name them.
    static constexpr std::array<LevelChoice<Model>, 5> Models{{
        {Model::Tree, "tree"},
        {Model::Rock, "rock"},
        {Model::Crate, "crate"},
        {Model::Barrel, "barrel"},
        {Model::Lamp, "lamp"},
    }};

    /// Object name in the level; empty: none given.
    std::string id;
    engine::Vec3 position{0.f};
    Model model = Model::Tree;
    float scale = 1.f;
    float spin = 0.f;
    bool solid = true;

    template <class V>
    void Fields(V& v) {
        v(LevelField("position").Required().Means("Where its foot stands; must be on the top of ground."), position);
        v(LevelField("model").Required().Means("What it shows:"), model, Models);
        v(LevelField("scale").AboveZero().Means(
              "Size against the model's own (a tree is 2.9 units high, a crate 0.9)."),
          scale);
        v(LevelField("spin").Degrees().Means("Turn about the upright axis."), spin);
        v(LevelField("solid").Means("`true`: the hero and enemies walk round it (it is baked into the navigation "
                                    "like a wall; projectiles fly through it). `false`: drawn only."),
          solid);
    }
    /// The prop must stand on the top of ground.
    void Check(LevelRecordReader& check);

    bool operator==(const LevelProp&) const = default;
};
