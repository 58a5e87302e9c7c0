/*
 * Builds a level front to back: each call appends an element to level_, while z_ marks where the
 * next section starts and landX_, landWidth_ and landStart_ describe the land still open. Gap,
 * Reshape and Finish close that land, which is when it gets its ground and its entry in lands_;
 * the side walls wait for Finish, as a step's wall depends on both neighbours. held_ tallies
 * pixels laid less pixels paid, so piles and payments must be laid in the order the hero meets
 * them. Finish moves the level out and therefore comes last.
 */
#include "content/levels/generator/LevelSketch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/levels/LevelBridge.h"
#include "content/levels/LevelGround.h"
#include "content/levels/LevelHazard.h"
#include "content/levels/LevelPixelGroup.h"
#include "content/levels/LevelSpinner.h"
#include "content/levels/LevelWall.h"
#include "content/levels/LevelWeaponPad.h"

using engine::Vec3;

namespace {

/// A loose pixel rests half a piece above the ground's top at 0. [Units: wu]
constexpr float PixelHeight = 0.25f;

}  // namespace

// `width` is the walkable width. landWidth_ also holds a wall on each side, so whoever needs
// walkable ground takes two thicknesses off again.
LevelSketch::LevelSketch(int width, int pixelRate, int margin, int decor, Palette palette)
    : pixelRate_(pixelRate),
      margin_(margin),
      decor_(decor),
      palette_(std::move(palette)),
      landWidth_(static_cast<float>(width) + 2.f * WallThickness) {
    level_.hero.position = Vec3(0.f, 0.f, HeroZ);
    level_.hero.pixelRate = pixelRate;
}

// Ids count up per prefix from 1: "pile1", "pile2", then "pad1".
std::string LevelSketch::Next(const std::string& prefix) {
    auto found = std::find_if(counts_.begin(), counts_.end(), [&](const auto& count) { return count.first == prefix; });
    if (found == counts_.end()) found = counts_.insert(counts_.end(), {prefix, 0});
    return prefix + std::to_string(++found->second);
}

// Draws on an allowance shared by the whole level: with 4 left, two calls for 3 give 3 and then 1.
// At 0 left, Pile gets 0 and lays nothing.
int LevelSketch::Decor(int wanted) {
    const int given = std::clamp(wanted, 0, decor_);
    decor_ -= given;
    return given;
}

// The opening is laid before any other pile, so when the allowance runs short here nothing else draws on
// it before the first payment, whose pile then holds what the opening laid ahead less.
int LevelSketch::OpeningShare(int wanted) {
    const int given = Decor(wanted);
    // The loan is capped at what a first payment of one cube needs, margin included. With a rate
    // of 4, a margin of 1 and 2 left in the allowance, a wish for 10 gives 2 + 6 = 8.
    return given + std::clamp(wanted - given, 0, pixelRate_ + 1 + margin_);
}

// Returns the z of the last row, or z - 1 when there is nothing to lay, which callers guard with a
// max. Ten pixels in 4 columns from z 20 make rows at 20 and 21, a rest of 2 at 22, and return 22.
float LevelSketch::Pile(int pixels, int columns, float x, float z) {
    if (pixels < 1) return z - 1.f;
    const int across = std::clamp(columns, 1, pixels);
    const int rows = pixels / across, rest = pixels % across;
    // Whole rows in one group, what is left over as a shorter row behind them: exactly `pixels`.
    const auto group = [&](int columnsOf, int rowsOf, float from) {
        LevelPixelGroup pile;
        pile.id = Next("pile");
        pile.grid = {columnsOf, rowsOf};
        pile.spacing = 1.f;
        pile.color = palette_.pixels;
        pile.position = Vec3(X(x), PixelHeight, from + static_cast<float>(rowsOf - 1) / 2.f);
        level_.elements.Of<LevelPixelGroup>().push_back(std::move(pile));
    };
    if (rows > 0) group(across, rows, z);
    if (rest > 0) group(rest, 1, z + static_cast<float>(rows));
    held_ += pixels;
    return z + static_cast<float>(rows + (rest > 0 ? 1 : 0) - 1);
}

// A cube shows only once the pixels go past it: a payment of n cubes with k kept wants
// (n + k) x rate + 1 pixels held.
float LevelSketch::Afford(int cubes, int keep, int columns, float x, float z) {
    // With a rate of 5, 2 cubes, 1 kept and 4 held, 16 - 4 = 12 are missing. Once 10 are paid, 6
    // stay held: the kept cube and the one pixel over. A missing count below 1 lays no pile.
    int missing = (cubes + keep) * pixelRate_ + 1 - held_;
    // Only the first payment's pile gets the margin. It counts in held_, so it lowers what the
    // next payment finds missing.
    if (!marginGiven_) {
        missing += margin_;
        marginGiven_ = true;
    }
    const float last = Pile(missing, columns, x, z);
    held_ -= cubes * pixelRate_;
    return last;
}

void LevelSketch::Pad(Hero::WeaponType weapon, int price, float x, float z) {
    LevelWeaponPad pad;
    pad.id = Next("pad");
    pad.position = Vec3(X(x), 0.f, z);
    pad.weaponType = weapon;
    pad.price = price;
    level_.elements.Of<LevelWeaponPad>().push_back(std::move(pad));
}

void LevelSketch::Prop(LevelProp::Model model, float x, float z, float spin) {
    LevelProp prop;
    prop.id = Next("prop");
    prop.position = Vec3(X(x), 0.f, z);
    prop.model = model;
    prop.spin = spin;
    level_.elements.Of<LevelProp>().push_back(std::move(prop));
}

void LevelSketch::Wall(float x, float z, Vec3 size, engine::Color color, std::string prefix) {
    LevelWall wall;
    wall.id = Next(prefix);
    wall.box = {Vec3(X(x), size.y / 2.f, z), size, 0.f};
    wall.color = color;
    level_.elements.Of<LevelWall>().push_back(std::move(wall));
}

void LevelSketch::Hazard(float x, float z, float width, float length) {
    LevelHazard hazard;
    hazard.id = Next("hazard");
    hazard.position = Vec3(X(x), 0.f, z);
    hazard.width = width;
    hazard.length = length;
    level_.elements.Of<LevelHazard>().push_back(std::move(hazard));
}

void LevelSketch::Spinner(float x, float z, float length, float speed, float yaw) {
    LevelSpinner spinner;
    spinner.id = Next("spinner");
    spinner.position = Vec3(X(x), 0.f, z);
    spinner.length = length;
    // Mirroring reverses the turn as well as the place, so the sweep is a true mirror image.
    spinner.speed = mirrored_ ? -speed : speed;
    spinner.yaw = yaw;
    level_.elements.Of<LevelSpinner>().push_back(std::move(spinner));
}

// Needs `edge` past landStart_, and leaves the land fields as they are: the caller sets up the
// next land. The box is centred half a unit down so that its top lies at 0.
void LevelSketch::CloseLand(float edge) {
    LevelGround ground;
    ground.id = Next("land");
    ground.box = {Vec3(landX_, -0.5f, (landStart_ + edge) / 2.f), Vec3(landWidth_, 1.f, edge - landStart_), 0.f};
    // lands_ does not hold this land yet, so its size is this land's index; with three colours the
    // fourth land takes the first again.
    ground.color = palette_.grounds[lands_.size() % palette_.grounds.size()];
    level_.elements.Of<LevelGround>().push_back(std::move(ground));
    lands_.push_back({landX_, landWidth_, landStart_, edge, landTouches_});
}

// The strip, the deck and nextX are all placed from the land being left, so landX_ and landWidth_
// may change only after them.
void LevelSketch::Gap(float edge, float deckX, float deckWidth, float nextX, float nextWidth) {
    CloseLand(edge);
    LevelBridge bridge;
    bridge.id = Next("bridge");
    // The strip spans the whole walkable width, so the hero cannot reach the edge without crossing
    // it. For an edge at 40 it covers z 39 to 40.
    bridge.contact = {Vec3(landX_, 0.5f, edge - 0.5f), Vec3(landWidth_ - 2.f * WallThickness, 1.f, 1.f), 0.f};
    const float middle = edge + GapLength / 2.f;
    // The block stands from 0 to 1.5 over the gap; the deck below it has its top at 0, level with
    // both lands.
    bridge.block = {Vec3(X(deckX), 0.75f, middle), Vec3(deckWidth, 1.5f, GapLength), 0.f};
    bridge.van = {Vec3(X(deckX), -0.25f, middle), Vec3(deckWidth, 0.5f, GapLength), 0.f};
    level_.elements.Of<LevelBridge>().push_back(std::move(bridge));
    lastStrip_ = edge - 0.5f;
    landStart_ = edge + GapLength;
    landX_ = X(nextX);
    landWidth_ = nextWidth + 2.f * WallThickness;
    landTouches_ = false;
    z_ = landStart_;
}

void LevelSketch::Reshape(float x, float width) {
    if (z_ <= landStart_) {
        // Nothing of the land laid yet: it is the new one.
        landX_ = X(x);
        landWidth_ = width + 2.f * WallThickness;
        // Closing here would add a land of no length. landTouches_ stays as it was, because the
        // start, and so what lies before it, has not changed.
        return;
    }
    CloseLand(z_);
    landStart_ = z_;
    landX_ = X(x);
    landWidth_ = width + 2.f * WallThickness;
    landTouches_ = true;
}

// Takes x as it is, without X(): lands_ stores final positions, and landX_ has moved on by the
// time the walls are built.
void LevelSketch::EdgeWall(float x, float z, Vec3 size) {
    LevelWall wall;
    wall.id = Next("side");
    wall.box = {Vec3(x, size.y / 2.f, z), size, 0.f};
    wall.color = palette_.walls;
    level_.elements.Of<LevelWall>().push_back(std::move(wall));
}

// Each land's walls stand on its own ground, along its edges; where a land touches a wider or a
// narrower one, a wall across the step closes it on the wider land's ground.
void LevelSketch::WallLands() {
    constexpr float T = WallThickness;
    for (std::size_t i = 0; i < lands_.size(); ++i) {
        const Land& land = lands_[i];
        const float length = land.end - land.start, middle = (land.start + land.end) / 2.f;
        for (float side : {-1.f, 1.f})
            EdgeWall(land.x + side * (land.width / 2.f - T / 2.f), middle, Vec3(T, 1.f, length));
        // A land after a gap has no step to close, and the first has no land before it.
        if (!land.touches || i == 0) continue;
        const Land& before = lands_[i - 1];
        const bool wider = land.width > before.width;
        const Land& wide = wider ? land : before;
        const Land& narrow = wider ? before : land;
        const float z = wider ? land.start + T / 2.f : land.start - T / 2.f;
        // From the narrow land's wall to the outside of the wide land's, so that the walls meet.
        for (float side : {-1.f, 1.f}) {
            // With walls 0.5 thick and lands 8 and 13 wide on one middle, the outside is at 6.5
            // and the inside at 3.5, giving a wall 3 long centred at 5.
            const float outer = wide.x + side * (wide.width / 2.f);
            const float inner = narrow.x + side * (narrow.width / 2.f - T);
            const float span = std::fabs(outer - inner);
            if (span < T) continue;
            EdgeWall((outer + inner) / 2.f, z, Vec3(span, 1.f, T));
        }
    }
}

LevelDescription LevelSketch::Finish(std::string name, float tail) {
    const float end = z_ + tail;
    // Must precede WallLands and lands_.front(): it adds the last land, so lands_ has at least one
    // entry.
    CloseLand(end);
    level_.name = std::move(name);
    const float walkable = landWidth_ - 2.f * WallThickness;
    level_.finish.position = Vec3(landX_, 1.f, end - 2.f);
    // Leaves a unit free on each side up to 8 wide: 9 walkable units give 7, 12 give 8.
    level_.finish.size = Vec3(std::min(walkable - 2.f, 8.f), 2.f, 1.f);
    WallLands();
    LevelWall edge, back;
    const Land& first = lands_.front();
    edge.id = "edge";
    edge.box = {Vec3(first.x, 1.f, WallThickness / 2.f), Vec3(first.width, 2.f, WallThickness), 0.f};
    edge.visible = false;
    back.id = "end";
    back.box = {Vec3(landX_, 0.5f, end - WallThickness / 2.f), Vec3(landWidth_, 1.f, WallThickness), 0.f};
    back.color = palette_.walls;
    auto& walls = level_.elements.Of<LevelWall>();
    walls.insert(walls.begin(), {edge, back});
    return std::move(level_);
}
