/*
 * Builds one LevelDescription front to back along +Z. Pile, Pad, Enemy, Prop and Wall mirror the x
 * they get, take a numbered id and append to the list of their element type, without moving the
 * cursor; Gap does move it, to the start of the next land. Ground is laid late: a land is only a
 * start, centre and width until Gap or Finish closes it. Finish adds the outer walls and moves the
 * level out, so it comes last and once.
 */
#include "content/levels/generator/LevelSketch.h"

#include <algorithm>
#include <utility>

#include "content/levels/LevelBoss.h"
#include "content/levels/LevelBridge.h"
#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelGround.h"
#include "content/levels/LevelPixelGroup.h"
#include "content/levels/LevelWall.h"
#include "content/levels/LevelWeaponPad.h"

using engine::Vec3;

namespace {

/// Thickness of the corridor's walls. [Units: wu]
constexpr float WallThickness = 0.5f;
/// A loose pixel rests half a piece above the ground's top at 0. [Units: wu]
constexpr float PixelHeight = 0.25f;

}  // namespace

LevelSketch::LevelSketch(int width, int pixelRate, Palette palette)
    : width_(width), pixelRate_(pixelRate), palette_(std::move(palette)), landWidth_(static_cast<float>(width)) {
    level_.hero.position = Vec3(0.f, 0.f, 2.f);
    level_.hero.pixelRate = pixelRate;
}

// Counts from 1 for each prefix, so piles become "pile1", "pile2"; a new prefix enters at 0 and is
// raised before use.
std::string LevelSketch::Next(const std::string& prefix) {
    auto found = std::find_if(counts_.begin(), counts_.end(), [&](const auto& count) { return count.first == prefix; });
    if (found == counts_.end()) found = counts_.insert(counts_.end(), {prefix, 0});
    return prefix + std::to_string(++found->second);
}

float LevelSketch::Pile(int pixels, int columns, float x, float z) {
    // The inner max keeps the clamp's upper bound from falling below its lower one when `pixels`
    // is under 1.
    const int across = std::clamp(columns, 1, std::max(1, pixels));
    // Rounds up to full rows: 10 pixels in 4 columns give 3 rows, so 12 pixels. Started at z 20,
    // the pile is centred at 21 and its last row is at 22.
    const int rows = (pixels + across - 1) / across;
    LevelPixelGroup pile;
    pile.id = Next("pile");
    pile.grid = {across, rows};
    pile.spacing = 1.f;
    pile.color = palette_.pixels;
    pile.position = Vec3(X(x), PixelHeight, z + (rows - 1) / 2.f);
    level_.elements.Of<LevelPixelGroup>().push_back(std::move(pile));
    return z + static_cast<float>(rows - 1);
}

void LevelSketch::Pad(Hero::WeaponType weapon, int price, float x, float z) {
    LevelWeaponPad pad;
    pad.id = Next("pad");
    pad.position = Vec3(X(x), 0.f, z);
    pad.weaponType = weapon;
    pad.price = price;
    level_.elements.Of<LevelWeaponPad>().push_back(std::move(pad));
}

void LevelSketch::Enemy(LevelEnemy enemy, bool boss) {
    enemy.position.x = X(enemy.position.x);
    // Keeps the farthest z, so enemies may be added in any order.
    lastEnemy_ = std::max(lastEnemy_, enemy.position.z);
    if (boss) {
        LevelBoss made;
        static_cast<LevelEnemy&>(made) = std::move(enemy);
        made.id = Next("boss");
        level_.elements.Of<LevelBoss>().push_back(std::move(made));
        return;
    }
    enemy.id = Next("grunt");
    level_.elements.Of<LevelEnemy>().push_back(std::move(enemy));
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
    // Raised by half its height, so the wall stands on the ground.
    wall.box = {Vec3(X(x), size.y / 2.f, z), size, 0.f};
    wall.color = color;
    level_.elements.Of<LevelWall>().push_back(std::move(wall));
}

void LevelSketch::CloseLand(float edge) {
    LevelGround ground;
    ground.id = Next("land");
    // The top face is at 0. landX_ is used as it is, because Gap has already mirrored it.
    ground.box = {Vec3(landX_, -0.5f, (landStart_ + edge) / 2.f), Vec3(landWidth_, 1.f, edge - landStart_), 0.f};
    // The colours cycle, which needs at least one ground in the palette.
    ground.color = palette_.grounds[static_cast<std::size_t>(lands_++) % palette_.grounds.size()];
    level_.elements.Of<LevelGround>().push_back(std::move(ground));
}

// The old land must be closed, and the contact strip placed, before the land's fields are
// overwritten. With `edge` 30 the strip covers z 29 to 30, the deck 30 to 34, and the next land
// and the cursor start at 34.
void LevelSketch::Gap(float edge, float deckX, float deckWidth, float nextX, float nextWidth) {
    CloseLand(edge);
    LevelBridge bridge;
    bridge.id = Next("bridge");
    bridge.contact = {Vec3(landX_, 0.5f, edge - 0.5f), Vec3(landWidth_, 1.f, 1.f), 0.f};
    const float middle = edge + GapLength / 2.f;
    bridge.block = {Vec3(X(deckX), 0.75f, middle), Vec3(deckWidth, 1.5f, GapLength), 0.f};
    bridge.van = {Vec3(X(deckX), -0.25f, middle), Vec3(deckWidth, 0.5f, GapLength), 0.f};
    level_.elements.Of<LevelBridge>().push_back(std::move(bridge));
    lastStrip_ = edge - 0.5f;
    landStart_ = edge + GapLength;
    landX_ = X(nextX);
    landWidth_ = nextWidth;
    z_ = landStart_;
}

LevelDescription LevelSketch::Finish(std::string name, float tail) {
    const float end = z_ + tail;
    CloseLand(end);
    level_.name = std::move(name);
    level_.finish.position = Vec3(landX_, 1.f, end - 2.f);
    // A margin of 1 on each side, up to 8 wide: a land 6 wide gets a finish of 4.
    level_.finish.size = Vec3(std::min(landWidth_ - 2.f, 8.f), 2.f, 1.f);
    const float half = halfWidth();
    const float length = end + WallThickness * 2.f;
    const Vec3 side(WallThickness, 1.f, length);
    LevelWall left, right, edge, back;
    left.id = "sideLeft";
    // Inner faces lie on the corridor's edge. With `end` 100 the length is 101 and the centre 50,
    // so the sides run from -0.5 to 100.5 and cover the ends of both cross walls.
    left.box = {Vec3(-half - WallThickness / 2.f, 0.5f, length / 2.f - WallThickness), side, 0.f};
    right.id = "sideRight";
    right.box = {Vec3(half + WallThickness / 2.f, 0.5f, length / 2.f - WallThickness), side, 0.f};
    edge.id = "edge";
    edge.box = {Vec3(0.f, 1.f, -WallThickness / 2.f), Vec3(width_, 2.f, WallThickness), 0.f};
    edge.visible = false;
    back.id = "end";
    back.box = {Vec3(0.f, 0.5f, end + WallThickness / 2.f), Vec3(width_ + 2.f * WallThickness, 1.f, WallThickness),
                0.f};
    for (LevelWall* wall : {&left, &right, &back}) wall->color = palette_.walls;
    auto& walls = level_.elements.Of<LevelWall>();
    // The outer walls go before those the sections added.
    walls.insert(walls.begin(), {left, right, edge, back});
    return std::move(level_);
}
