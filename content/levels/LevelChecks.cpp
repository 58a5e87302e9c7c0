/*
 * Gathers what the level's records report while they are read, then turns it into problems and
 * warnings once reading is done. The feeding methods store their input or hand it to the budget
 * and clearance checks, so a point may be given before the ground it stands on. Ground and decks
 * are filed under the element set last, so that element must be set first, and a ground's colour
 * must come before another surface is added. The report methods are const and read the same lists,
 * and labels are complete only when every id has been read.
 */
#include "content/levels/LevelChecks.h"

#include "content/levels/LevelColor.h"
#include "content/levels/LevelContrast.h"

#include <cmath>
#include <map>

#include "content/levels/LevelText.h"

namespace {

/// The element part of a field's path: "elements[3]" of "elements[3].van.position"; empty for a field
/// of the level itself.
std::string ElementOf(const std::string& field) {
    // Searching backwards from position 0 tests the start of the text only, so "hero.position"
    // gives an empty result.
    if (field.rfind("elements[", 0) != 0) return {};
    const std::size_t close = field.find(']');
    // In "elements[12].position" the bracket is at index 11, so the first 12 characters are kept.
    // Without a closing bracket the result is empty.
    return close == std::string::npos ? std::string() : field.substr(0, close + 1);
}

std::string Away(float distance) {
    // Rounded to hundredths before the comparison, so 0.998 becomes 1 and reads "1 unit away", in
    // the singular.
    const float rounded = std::round(distance * 100.f) / 100.f;
    return LevelText::Number(rounded) + (rounded == 1.f ? " unit away" : " units away");
}

}  // namespace

void LevelChecks::Id(std::string id, std::string field) { ids_.emplace_back(std::move(id), std::move(field)); }

void LevelChecks::Place(Placement placement) { placements_.push_back(std::move(placement)); }

void LevelChecks::Ground(const LevelBox& box, bool fine) {
    grounds_.push_back(box);
    // Kept in both lists: `grounds_` serves the bridge ends and the question whether there is
    // ground at all, `surfaces_` the heights and colours under points.
    surfaces_.push_back({box, element_, false});
    // Stays set for the rest of the level: one box of unknown place silences the placement check
    // for every point, as any of them might belong over it.
    if (!fine) geometryBroken_ = true;
    budget_.Ground(box, element_);
    clearance_.Ground(box);
}

void LevelChecks::Paint(engine::Color color) {
    // The colour is dropped when the last surface is a deck or belongs to another element, so it
    // cannot land on a ground that was not meant.
    if (!surfaces_.empty() && !surfaces_.back().deck && surfaces_.back().element == element_)
        surfaces_.back().color = color;
}

void LevelChecks::Shown(engine::Vec3 point, engine::Color color, std::string field) {
    shown_.push_back({point, color, std::move(field)});
}

void LevelChecks::ReportContrast(std::vector<LevelProblem>& warnings) const {
    std::string lastReported;
    for (const SeenPixel& pixel : shown_) {
        // Only the field warned about last is remembered, so the pixels of one field must be fed
        // one after another to give a single warning.
        if (pixel.field == lastReported) continue;
        // The ground it is seen against: the highest painted top under it.
        const Surface* under = nullptr;
        // Decks never get a colour, so they and unpainted grounds are passed over. Of two equal
        // tops the one added first stays.
        for (const Surface& surface : surfaces_)
            if (surface.color && surface.box.Covers(pixel.point) && (!under || surface.box.Top() > under->box.Top()))
                under = &surface;
        // With no painted ground under it there is nothing to compare the pixel with, so it
        // passes.
        if (!under) continue;
        const float difference = LevelContrast::Difference(pixel.color, *under->color);
        if (difference >= LevelContrast::PixelsOnGround) continue;
        // The cast cuts the fraction off, so a difference of 29.9 is shown as 29 and not as the 30
        // it falls short of.
        warnings.push_back(
            {pixel.field, LevelColor::Format(pixel.color) + " stands out too little from " + Label(under->element) +
                              " under it (" + LevelColor::Format(*under->color) + "): a colour difference of " +
                              std::to_string(static_cast<int>(difference)) + ", where " +
                              LevelText::Number(LevelContrast::PixelsOnGround) + " or more reads at a glance"});
        lastReported = pixel.field;
    }
}

void LevelChecks::Deck(const LevelBox& box, bool fine, bool built) {
    // A deck is not added to `grounds_`: a level with decks alone has no ground, and a deck cannot
    // serve as the ground another bridge joins.
    surfaces_.push_back({box, element_, true});
    if (!fine) geometryBroken_ = true;
    budget_.Deck(box, element_, built);
}

void LevelChecks::Wall(const LevelBox& box) { clearance_.Wall(box, element_); }

void LevelChecks::Bridge(const LevelBox& block, const LevelBox& deck, bool built) {
    bridges_.push_back({block, deck, built, element_});
}

void LevelChecks::ReportBridges(std::vector<LevelProblem>& warnings) const {
    for (const BridgeParts& bridge : bridges_) {
        bool covered = true;
        // The corners are enough, since a box that holds all corners of another holds the rest of
        // it too. A corner's second coordinate is the world's z.
        for (const engine::Vec2 corner : bridge.deck.Corners())
            covered = covered && bridge.block.DistanceTo(engine::Vec3(corner.x, 0.f, corner.y)) <= 0.05f;
        // A bridge built from the start has no time in which its deck must be closed off, so it is
        // excused.
        if (!bridge.built && !covered)
            warnings.push_back({bridge.element,
                                "its block does not cover its deck (van): before it is built, the "
                                "hero and the enemies can walk over the part left open"});
        int joined = 0;
        for (const LevelBox& ground : grounds_) {
            bool touches = false;
            for (const engine::Vec2 corner : bridge.deck.Corners())
                touches = touches || ground.DistanceTo(engine::Vec3(corner.x, 0.f, corner.y)) <= LevelBudget::Joined;
            // A ground counts once however many corners touch it, and only when its top is within
            // one step of the deck's, up or down.
            if (touches && std::fabs(ground.Top() - bridge.deck.Top()) <= LevelBudget::Step()) ++joined;
        }
        if (joined < 2)
            warnings.push_back({bridge.element,
                                "its deck (van) does not reach ground at its height on both sides of "
                                "the gap: make it meet or overlap the ground at each end"});
    }
}

void LevelChecks::ReportDuplicateIds(std::vector<LevelProblem>& problems) const {
    std::map<std::string, std::string> firstUse;
    for (const auto& [id, path] : ids_) {
        // For a known id `emplace` changes nothing and returns the earlier entry, so an id given
        // three times yields two problems, both naming the first path.
        auto [first, fresh] = firstUse.emplace(id, path);
        if (!fresh)
            problems.push_back({path, "duplicate id " + LevelText::Quoted(id) + ", first given at " + first->second});
    }
}

// `distance` is written only when a surface is found, so the caller may read it only when the
// result is not null. Of equally near surfaces the first added wins.
const LevelChecks::Surface* LevelChecks::Nearest(const Placement& placement, float& distance) const {
    const Surface* nearest = nullptr;
    for (const Surface& surface : surfaces_) {
        if (surface.deck && placement.over != Over::GroundOrDeck) continue;
        const float d = surface.box.DistanceTo(placement.point);
        if (nearest && d >= distance) continue;
        nearest = &surface;
        distance = d;
    }
    return nearest;
}

std::string LevelChecks::Misplaced(const Placement& placement) const {
    const bool decks = placement.over == Over::GroundOrDeck;
    const float y = placement.point.y;
    // What it would stand or rest on: the highest top not above it; else (it is below every top) the
    // nearest top. A box it lies inside is what it must stand on instead.
    const Surface* under = nullptr;
    // Set when the point is sunk into a box, which then decides the message whatever other tops
    // are near.
    const Surface* inside = nullptr;
    bool below = true;
    for (const Surface& surface : surfaces_) {
        if ((surface.deck && !decks) || !surface.box.Covers(placement.point)) continue;
        // Any height will do for a negative `rest`, so the first surface that covers the point
        // settles it.
        if (placement.rest < 0.f) return {};
        const float top = surface.box.Top(), bottom = top - surface.box.size.y;
        // Both faces keep the tolerance: a box 1 high with its top at 2 holds heights between 1.15
        // and 1.85. A point nearer a face is judged by its distance from the top instead.
        if (y > bottom + HeightTolerance && y < top - HeightTolerance) inside = &surface;
        // With y = 1.2 and a rest of 0.2, tops up to 1.15 count as not above the point.
        const bool notAbove = top <= y - placement.rest + HeightTolerance;
        // A top not above the point beats any top above it, and then the highest such top wins.
        // For y = 1 and tops 3, 0 and 0.5, in that order, 3 is taken first, 0 replaces it and 0.5
        // replaces 0. While only higher tops are known, the nearest is kept.
        if (!under || (notAbove && (below || top > under->box.Top())) ||
            (!notAbove && below && std::fabs(top - y) < std::fabs(under->box.Top() - y))) {
            under = &surface;
            below = !notAbove;
        }
    }
    if (inside) under = inside;
    // A point inside a box never passes here, even if another top would suit its height.
    if (under && !inside && std::fabs(y - (under->box.Top() + placement.rest)) <= HeightTolerance) return {};
    const std::string what = placement.which.empty() ? "" : placement.which + " ";
    if (under) {
        const std::string verb = placement.rest > 0.f ? "rest on " : "stand on ";
        const std::string surface = (under->deck ? "the deck of " : "") + Label(under->element);
        return what + "is at y = " + LevelText::Number(placement.point.y) +
               " but must be at y = " + LevelText::Number(under->box.Top() + placement.rest) + " to " + verb + surface +
               ", whose top is at y = " + LevelText::Number(under->box.Top());
    }
    std::string message = what + "is not above any ground" + (decks ? " or bridge deck" : "");
    float distance = 0.f;
    if (const Surface* nearest = Nearest(placement, distance))
        message += "; the nearest is " + std::string(nearest->deck ? "the deck of " : "") + Label(nearest->element) +
                   ", " + Away(distance);
    return message;
}

void LevelChecks::ReportPlacements(std::vector<LevelProblem>& problems) const {
    // Without ground each point would fail, and with a broken box the answers could be false, so
    // nothing is reported.
    if (grounds_.empty() || geometryBroken_) return;
    std::string lastReported;
    for (const Placement& placement : placements_) {
        // One problem per field: a pixel group over the void would otherwise give one per piece.
        if (placement.field == lastReported) continue;
        // An empty message means the point is fine. It leaves `lastReported` alone, so a later bad
        // point of the same field is still reported.
        std::string message = Misplaced(placement);
        if (message.empty()) continue;
        // "not above" reads on from the field: "elements[2].position: not above any ground".
        if (placement.which.empty() && message.rfind("is ", 0) == 0) message.erase(0, 3);
        problems.push_back({placement.field, std::move(message)});
        lastReported = placement.field;
    }
}

void LevelChecks::ReportWarnings(engine::Vec3 hero, engine::Vec3 finish, int pixelRate,
                                 std::vector<LevelProblem>& warnings) const {
    // The clearance check knows elements by path only, so it is lent the id lookup for its
    // messages.
    const auto label = [this](const std::string& path) { return Label(path); };
    ReportBridges(warnings);
    ReportContrast(warnings);
    clearance_.Report(label, warnings);
    budget_.Walk(hero, finish, pixelRate, warnings);
}

std::string LevelChecks::Label(const std::string& path) const {
    // Whole element parts are compared, so "elements[1]" does not match an id under
    // "elements[12]". An element without an id keeps its bare path.
    for (const auto& [id, field] : ids_)
        if (ElementOf(field) == path) return path + " (id " + LevelText::Quoted(id) + ")";
    return path;
}

// Run this once on a list: a field that already carries its id still starts with "elements[3]" and
// would get the id a second time.
void LevelChecks::NameElements(std::vector<LevelProblem>& problems) const {
    for (LevelProblem& problem : problems) {
        const std::string element = ElementOf(problem.field);
        if (element.empty()) continue;
        problem.field = Label(element) + problem.field.substr(element.size());
    }
}
