#include "content/levels/LevelChecks.h"

#include <map>

#include "content/levels/LevelText.h"

void LevelChecks::Id(std::string id, std::string field) { ids_.emplace_back(std::move(id), std::move(field)); }

void LevelChecks::Place(Placement placement) { placements_.push_back(std::move(placement)); }

void LevelChecks::Ground(const LevelBox& box, bool fine) {
    grounds_.push_back(box);
    if (!fine) geometryBroken_ = true;
}

void LevelChecks::Deck(const LevelBox& box, bool fine) {
    decks_.push_back(box);
    if (!fine) geometryBroken_ = true;
}

void LevelChecks::ReportDuplicateIds(std::vector<LevelProblem>& problems) const {
    std::map<std::string, std::string> firstUse;
    for (const auto& [id, path] : ids_) {
        auto [first, fresh] = firstUse.emplace(id, path);
        if (!fresh)
            problems.push_back({path, "duplicate id " + LevelText::Quoted(id) + ", first given at " + first->second});
    }
}

bool LevelChecks::OverGround(const Placement& placement) const {
    for (const LevelBox& ground : grounds_)
        if (ground.Covers(placement.point)) return true;
    if (placement.over != Over::GroundOrDeck) return false;
    for (const LevelBox& deck : decks_)
        if (deck.Covers(placement.point)) return true;
    return false;
}

void LevelChecks::ReportPlacements(std::vector<LevelProblem>& problems) const {
    if (grounds_.empty() || geometryBroken_) return;
    std::string lastReported;
    for (const Placement& placement : placements_) {
        // One problem per field: a pixel group over the void would otherwise give one per piece.
        if (placement.field == lastReported || OverGround(placement)) continue;
        const std::string where = placement.over == Over::GroundOrDeck ? "any ground or bridge deck" : "any ground";
        const std::string what = placement.which.empty() ? "not above " : placement.which + " is not above ";
        problems.push_back({placement.field, what + where});
        lastReported = placement.field;
    }
}
