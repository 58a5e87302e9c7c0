#pragma once
// The checks that span the whole level file, fed while its records are read and run once it is all
// read: ids given twice, points that must lie over walkable ground (and, for what stands or rests on
// it, at its height), and the warnings about play that the file format allows but a player would
// trip over: gaps at wall ends too narrow for the hero, items hugging walls (LevelClearance), and
// pixels that cannot pay for the next bridge or pad on the way (LevelBudget). Records say what they make
// and where they stand through LevelRecordReader; the file says which element is being read (Element).
//
// Problems and warnings name an element by its path, with its id when it has one:
// `elements[16] (id "grunt").position`.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/levels/LevelBox.h"
#include "content/levels/LevelBudget.h"
#include "content/levels/LevelClearance.h"
#include "content/levels/LevelProblem.h"
#include "engine/Math.h"

class LevelChecks {
public:
    /// What a point must lie over.
    enum class Over { Ground, GroundOrDeck };
    /// Heights within this of where a thing stands or rests pass. [Units: wu]
    static constexpr float HeightTolerance = 0.15f;

    /// A point that must lie over walkable ground.
    struct Placement {
        engine::Vec3 point;
        Over over = Over::Ground;
        /// The field the problem names.
        std::string field;
        /// Which point of the element, for elements with many ("the piece at [1, 0, 4]"); empty: the
        /// element's own position.
        std::string which;
        /// How far above the top face the point belongs (0 for feet on the ground, half a piece for a
        /// loose pixel); negative: any height. [Units: wu]
        float rest = -1.f;
    };

    /// The element read from now on, by its path ("elements[3]"); empty: the level's own fields.
    void Element(std::string path) { element_ = std::move(path); }
    /// An element's id, with the path of its field.
    void Id(std::string id, std::string field);
    void Place(Placement placement);
    /// Walkable ground. `fine` false: its box had a problem, so where the ground is stays unknown.
    void Ground(const LevelBox& box, bool fine);
    /// The ground added last is drawn in `color`.
    void Paint(engine::Color color);
    /// A pixel drawn in `color` at `point`, which must stand out from the ground under it; `field` as
    /// for Placement.
    void Shown(engine::Vec3 point, engine::Color color, std::string field);
    /// A bridge deck: walkable once built (at once when `built`), so loose pixels may lie over it.
    /// `fine` as for Ground.
    void Deck(const LevelBox& box, bool fine, bool built = false);
    /// A solid wall.
    void Wall(const LevelBox& box);
    /// A bridge's barrier and deck, which the barrier must cover until the bridge is built.
    void Bridge(const LevelBox& block, const LevelBox& deck, bool built);
    /// Pixels the hero gets at `point`: a loose piece, or an enemy's drop.
    void Loot(engine::Vec3 point, int pixels) { budget_.Loot(point, pixels); }
    /// A pad at `point` whose weapon costs `cubes`.
    void Price(engine::Vec3 point, int cubes) { budget_.Pad(point, cubes, element_); }
    /// A loose item the hero must touch (a pixel piece, a pad's centre); `field` as for Placement.
    void Item(engine::Vec3 point, std::string field) { clearance_.Item(point, std::move(field)); }
    /// Whether any element made ground (even ground whose box had a problem).
    bool HasGround() const { return !grounds_.empty(); }

    /// One problem for each id given again, naming where it was first given.
    void ReportDuplicateIds(std::vector<LevelProblem>& problems) const;
    /// One problem for each field whose points are not all over ground, or not at its height; nothing
    /// when there is no ground or a ground or deck had a problem (the checks would only add noise).
    void ReportPlacements(std::vector<LevelProblem>& problems) const;
    /// The warnings of a level without problems: `hero` starts, `finish` ends, `pixelRate` pixels a cube.
    void ReportWarnings(engine::Vec3 hero, engine::Vec3 finish, int pixelRate,
                        std::vector<LevelProblem>& warnings) const;
    /// `path` ("elements[3]") with the element's id when it has one: `elements[3] (id "floor")`.
    std::string Label(const std::string& path) const;
    /// Puts the ids into the fields of `problems` that name an element.
    void NameElements(std::vector<LevelProblem>& problems) const;

private:
    struct Surface {
        LevelBox box;
        /// Path of the element it belongs to.
        std::string element;
        bool deck = false;
        /// How it is drawn; none for a deck, or a ground not painted.
        std::optional<engine::Color> color;
    };
    struct SeenPixel {
        engine::Vec3 point;
        engine::Color color;
        std::string field;
    };

    /// The problem of `placement`, or an empty message when it is where it belongs.
    std::string Misplaced(const Placement& placement) const;
    const Surface* Nearest(const Placement& placement, float& distance) const;
    /// Bridges whose barrier leaves part of the deck open, or whose deck does not join two grounds.
    void ReportBridges(std::vector<LevelProblem>& warnings) const;
    /// Pixels whose colour stands out too little from the ground under them, one warning a field.
    void ReportContrast(std::vector<LevelProblem>& warnings) const;

    struct BridgeParts {
        LevelBox block;
        LevelBox deck;
        bool built = false;
        std::string element;
    };
    std::vector<BridgeParts> bridges_;
    std::string element_;
    /// Each id given, with the path of its field, in file order.
    std::vector<std::pair<std::string, std::string>> ids_;
    std::vector<Placement> placements_;
    std::vector<Surface> surfaces_;
    std::vector<SeenPixel> shown_;
    std::vector<LevelBox> grounds_;
    bool geometryBroken_ = false;
    LevelBudget budget_;
    LevelClearance clearance_;
};
