#pragma once
// The checks that span the whole level file, fed while its records are read and run once it is all
// read: ids given twice, and points that must lie over walkable ground. Records say what they make and
// where they stand through LevelRecordReader: a piece of ground, a bridge deck, a point over either.
#include <string>
#include <utility>
#include <vector>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelProblem.h"
#include "engine/Math.h"

class LevelChecks {
public:
    /// What a point must lie over.
    enum class Over { Ground, GroundOrDeck };

    /// A point that must lie over walkable ground.
    struct Placement {
        engine::Vec3 point;
        Over over = Over::Ground;
        /// The field the problem names.
        std::string field;
        /// Which point of the element, for elements with many ("the piece at [1, 0, 4]"); empty: the
        /// element's own position.
        std::string which;
    };

    /// An element's id, with the path of its field.
    void Id(std::string id, std::string field);
    void Place(Placement placement);
    /// Walkable ground. `fine` false: its box had a problem, so where the ground is stays unknown.
    void Ground(const LevelBox& box, bool fine);
    /// A bridge deck: walkable once built, so loose pixels may lie over it. `fine` as for Ground.
    void Deck(const LevelBox& box, bool fine);
    /// Whether any element made ground (even ground whose box had a problem).
    bool HasGround() const { return !grounds_.empty(); }

    /// One problem for each id given again, naming where it was first given.
    void ReportDuplicateIds(std::vector<LevelProblem>& problems) const;
    /// One problem for each field whose points are not all over ground; nothing when there is no ground
    /// or a ground or deck had a problem (the checks would only add noise).
    void ReportPlacements(std::vector<LevelProblem>& problems) const;

private:
    bool OverGround(const Placement& placement) const;

    /// Each id given, with the path of its field, in file order.
    std::vector<std::pair<std::string, std::string>> ids_;
    std::vector<Placement> placements_;
    std::vector<LevelBox> grounds_;
    std::vector<LevelBox> decks_;
    bool geometryBroken_ = false;
};
