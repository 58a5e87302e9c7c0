/*
 * Builds readable text from goals and object ids. Describe() joins the kind, the name found by
 * NameOf() and the ground position from Where(). Names are looked up in the live scene at the time
 * of the call, so an object already destroyed yields an empty name and is described without one.
 */
#include "game/bot/BotWords.h"

#include <cmath>
#include <cstdio>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

/// Names a level gives the inner parts of an element, which go by their element's name.
bool PartName(const std::string& name) { return name == "contact" || name == "van" || name == "block"; }

// Small values are set to zero first, or -0.03 would print as "-0.0". A trailing ".0" is then cut:
// 7.0 becomes "7", while 6.5 stays "6.5".
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::fabs(value) < 0.05f ? 0.f : value);
    std::string out = text;
    if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
    return out;
}

}  // namespace

const char* BotWords::KindName(BotGoal::Kind kind) {
    switch (kind) {
        case BotGoal::Kind::None:
            return "none";
        case BotGoal::Kind::Pixel:
            return "pixel";
        case BotGoal::Kind::Pad:
            return "pad";
        case BotGoal::Kind::Bridge:
            return "bridge";
        case BotGoal::Kind::Finish:
            return "finish";
        case BotGoal::Kind::Enemy:
            return "enemy";
    }
    // Reached only by a value outside the enum.
    return "none";
}

// The id may belong to a game object or to a component on one; both casts give null for a missing
// object, which ends in the empty name.
std::string BotWords::NameOf(engine::ObjectId id) {
    engine::Object* object = engine::Object::Find(id);
    const engine::GameObject* game = dynamic_cast<engine::GameObject*>(object);
    if (!game)
        if (const auto* component = dynamic_cast<engine::Component*>(object)) game = &component->gameObject();
    if (!game) return {};
    // An inner part without a parent keeps its own name.
    if (PartName(game->name()))
        if (const engine::Transform* parent = game->transform().parent()) return parent->gameObject().name();
    return game->name();
}

std::string BotWords::Where(engine::Vec3 point) { return "(" + Number(point.x) + ", " + Number(point.z) + ")"; }

std::string BotWords::Describe(const BotGoal& goal) {
    if (goal.kind == BotGoal::Kind::None) return "nothing";
    std::string text = std::string("the ") + KindName(goal.kind);
    // The finish is named by its kind alone.
    const std::string name = goal.kind == BotGoal::Kind::Finish ? std::string() : NameOf(goal.id);
    if (!name.empty()) text += " \"" + name + "\"";
    return text + " at " + Where(goal.position);
}
