/*
 * Turns successive looks at the level into JSON lines by comparing each look with what the
 * previous one left behind. Record refreshes the view and has Compare queue events in each frame
 * where the level is present, while Write runs once per new second and empties the queue. Finish
 * adds the outcome and writes a last line from the latest view. Open has to succeed first, or the
 * lines have nowhere to go.
 */
#include "cli/RunTrace.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "cli/RunWords.h"
#include "engine/Time.h"
#include "game/bot/BotWords.h"

namespace {

// Two decimals, worked out in double so that the JSON shows 1.24 for 1.236 and not the long tail
// of a widened float.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

// Works for the view's lists and for the remembered Named ones alike, as their entries all have an
// `id`.
template <class List>
bool Has(const List& list, engine::ObjectId id) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.id == id; });
}

}  // namespace

bool RunTrace::Open(const std::filesystem::path& file, std::string& error) {
    out_.open(file, std::ios::trunc);
    if (out_.is_open()) return true;
    error = "cannot write the trace to " + file.string();
    return false;
}

void RunTrace::Record(const BotGoal* goal, const RunWatch& watch) {
    eyes_.Look(view_);
    if (!view_.present) return;
    // Runs before the check of the second, so that a change in the middle of a second is queued
    // for the next line.
    Compare(goal);
    const long long second = static_cast<long long>(std::floor(engine::Time::time()));
    // `second_` starts at -1, so the first look writes a line. Going from 3.98 to 4.01 writes one
    // for second 4; a jump from 3.9 to 5.1 writes one line, not two.
    if (second == second_) return;
    second_ = second;
    Write(watch);
}

void RunTrace::Finish(const std::string& outcome, const RunWatch& watch) {
    events_.push_back("level " + outcome);
    Write(watch);
    out_.flush();
}

void RunTrace::Compare(const BotGoal* goal) {
    // The first look sets the baseline, so the weapon the hero starts with is no event.
    if (!seen_) {
        seen_ = true;
        weapon_ = view_.weapon;
        builtBridges_ = view_.builtBridges;
    }
    if (view_.weapon != weapon_) events_.push_back("weapon " + std::string(RunWords::Weapon(view_.weapon.id)));
    weapon_ = view_.weapon;
    for (const BotView::Bridge& bridge : view_.bridges)
        if (bridge.built && view_.builtBridges != builtBridges_)
            events_.push_back("built the bridge \"" + BotWords::NameOf(bridge.id) + "\"");
    builtBridges_ = view_.builtBridges;
    // `enemies_` still holds the previous look here, so one missing from the view has gone since
    // then. This must come before the erase below, which drops its name.
    for (const Named& enemy : enemies_)
        if (!Has(view_.enemies, enemy.id)) events_.push_back("destroyed the enemy \"" + enemy.name + "\"");
    for (const Named& pad : pads_)
        if (!Has(view_.pads, pad.id)) events_.push_back("paid the pad \"" + pad.name + "\"");
    // Names are taken while the objects stand: a destroyed enemy's is gone by the next look.
    std::erase_if(enemies_, [&](const Named& e) { return !Has(view_.enemies, e.id); });
    for (const BotView::Enemy& enemy : view_.enemies)
        if (!Has(enemies_, enemy.id)) enemies_.push_back({enemy.id, BotWords::NameOf(enemy.id)});
    std::erase_if(pads_, [&](const Named& p) { return !Has(view_.pads, p.id); });
    for (const BotView::Pad& pad : view_.pads)
        if (!Has(pads_, pad.id)) pads_.push_back({pad.id, BotWords::NameOf(pad.id)});
    // After a look without a goal, `hasGoal_` is false and even the same goal counts as new.
    // `goal_` and `hasGoal_` are updated after this test, as it needs the old ones.
    if (goal && (!hasGoal_ || !goal->Same(goal_))) events_.push_back("goal " + BotWords::Describe(*goal));
    if (goal) goal_ = *goal;
    hasGoal_ = goal != nullptr;
}

void RunTrace::Write(const RunWatch& watch) {
    // The pieces of a second come in one by one: one event for all of them.
    if (const int picked = watch.pixels() - pixels_; picked > 0)
        events_.insert(events_.begin(), "picked up " + std::to_string(picked) + (picked == 1 ? " pixel" : " pixels"));
    pixels_ = watch.pixels();
    // The ordered type keeps the keys in the order they are set here; the plain one would sort
    // them.
    nlohmann::ordered_json line;
    line["t"] = std::round(engine::Time::time() * 100.0) / 100.0;
    line["frame"] = engine::Time::frameCount();
    line["hero"] = {Rounded(view_.hero.x), Rounded(view_.hero.y), Rounded(view_.hero.z)};
    line["weapon"] = std::string(RunWords::Weapon(view_.weapon.id));
    line["cubes"] = view_.cubes;
    line["pixels"] = watch.pixels();
    line["kills"] = watch.kills();
    if (hasGoal_) {
        nlohmann::ordered_json goal;
        goal["kind"] = BotWords::KindName(goal_.kind);
        // A goal of kind None has no target, so it gets neither name nor position.
        if (goal_.kind != BotGoal::Kind::None) {
            const std::string name = BotWords::NameOf(goal_.id);
            if (!name.empty() && goal_.kind != BotGoal::Kind::Finish) goal["name"] = name;
            goal["at"] = {Rounded(goal_.position.x), Rounded(goal_.position.z)};
        }
        line["goal"] = goal;
    }
    line["events"] = events_;
    // Cleared once written, so that an event appears on one line only.
    events_.clear();
    out_ << line.dump() << "\n";
}
