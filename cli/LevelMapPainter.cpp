/*
 * Draws a level from above onto a canvas, in world units scaled to pixels. Paint is the one entry:
 * Bounds first works out the scale and margins from the level's boxes, then the canvas is made to
 * that size, and then each layer is drawn over the ones before it. The layers share scale_,
 * margin_, top_ and canvas_, and turn world points into pixels through Screen, so none of them may
 * run before Paint has set these. Names are drawn with a dark halo to stay readable on whatever
 * lies beneath.
 */
#include "cli/LevelMapPainter.h"

#include <algorithm>
#include <cmath>

#include "content/levels/LevelBoss.h"
#include "content/levels/LevelBridge.h"
#include "content/levels/LevelBrute.h"
#include "content/levels/LevelEnemy.h"
#include "content/levels/LevelGround.h"
#include "content/levels/LevelHazard.h"
#include "content/levels/LevelKinds.h"
#include "content/levels/LevelPixel.h"
#include "content/levels/LevelPixelGroup.h"
#include "content/levels/LevelPixelTemplate.h"
#include "content/levels/LevelRunner.h"
#include "content/levels/LevelSpinner.h"
#include "content/levels/LevelText.h"
#include "content/levels/LevelWall.h"
#include "content/levels/LevelWeaponPad.h"
#include "content/levels/LevelWeaponPadTemplate.h"
#include "content/levels/weapons/WeaponKinds.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr Color Background{0.11f, 0.12f, 0.15f, 1.f};
// The fourth number is opacity. The mesh, sweeps and wake rings are kept faint, since they cover
// large areas and the layers below must show through.
constexpr Color MeshFill{0.22f, 0.77f, 1.f, 0.2f};
constexpr Color MeshEdge{0.22f, 0.77f, 1.f, 0.45f};
constexpr Color DeckColor{0.55f, 0.43f, 0.29f, 0.55f};
constexpr Color BlockColor{0.88f, 0.36f, 0.36f, 0.75f};
constexpr Color StripColor{1.f, 0.82f, 0.4f, 0.5f};
constexpr Color PadColor{0.25f, 0.53f, 0.77f, 1.f};
constexpr Color EnemyColor{0.9f, 0.22f, 0.27f, 1.f};
constexpr Color BossColor{0.62f, 0.01f, 0.03f, 1.f};
constexpr Color RunnerColor{1.f, 0.52f, 0.05f, 1.f};
constexpr Color BruteColor{0.42f, 0.47f, 0.62f, 1.f};
constexpr Color HazardColor{0.86f, 0.2f, 0.05f, 0.8f};
constexpr Color SweepColor{0.9f, 0.15f, 0.15f, 0.3f};
constexpr Color BarColor{1.f, 0.95f, 0.9f, 1.f};
constexpr Color WakeColor{1.f, 0.56f, 0.64f, 0.4f};
constexpr Color ReachColor{1.f, 0.3f, 0.43f, 0.95f};
constexpr Color StartColor{0.02f, 0.84f, 0.63f, 1.f};
constexpr Color FinishColor{1.f, 1.f, 1.f, 0.4f};
constexpr Color RouteColor{1.f, 0.3f, 1.f, 0.9f};
constexpr Color TextColor{1.f, 1.f, 1.f, 1.f};
constexpr Color Halo{0.f, 0.f, 0.f, 0.8f};
constexpr float LabelSize = 13.f;
/// Left edge of the title and the legend. [Units: px]
constexpr float TextMargin = 12.f;

std::string Cubes(int count) { return std::to_string(count) + (count == 1 ? " cube" : " cubes"); }

}  // namespace

LevelMapPainter::LevelMapPainter(const LevelDescription& level, std::vector<Vec3> navMesh, std::vector<Vec3> route,
                                 std::string title)
    : level_(level), mesh_(std::move(navMesh)), route_(std::move(route)), title_(std::move(title)) {}

// World x runs to the right and world z runs up the picture, so z is measured down from maxZ_.
// With a scale of 10, margin_ is 30 and top_ is 74 (before any widening for the title); a point 2
// units right of minX_ and 3 below maxZ_ lands at (50, 104). Height (y) plays no part.
Vec2 LevelMapPainter::Screen(Vec3 world) const {
    return {margin_ + (world.x - minX_) * scale_, top_ + (maxZ_ - world.z) * scale_};
}

std::vector<Vec2> LevelMapPainter::Footprint(const LevelBox& box) const {
    std::vector<Vec2> corners;
    // A box corner is a flat pair whose second number is world z, hence c.y in the z place.
    for (const Vec2 c : box.Corners()) corners.push_back(Screen(Vec3(c.x, 0.f, c.y)));
    return corners;
}

void LevelMapPainter::Box(const LevelBox& box, Color fill) { canvas_->Polygon(Footprint(box), fill); }

void LevelMapPainter::Label(Vec3 world, const std::string& text, float size, Color color, float dy) {
    // The text is centred on the point across; a positive dy moves it down the picture, a negative
    // one up.
    const Vec2 at = Screen(world);
    canvas_->Text({at.x - canvas_->TextWidth(text, size) * 0.5f, at.y + dy}, text, size, color, Halo);
}

void LevelMapPainter::Bounds() {
    bool any = false;
    const auto grow = [&](const LevelBox& box) {
        for (const Vec2 c : box.Corners()) {
            // The first corner sets all four limits, so a level far from the origin is not
            // stretched to include it.
            if (!any) {
                minX_ = maxX_ = c.x;
                minZ_ = maxZ_ = c.y;
                any = true;
            }
            minX_ = std::min(minX_, c.x);
            maxX_ = std::max(maxX_, c.x);
            minZ_ = std::min(minZ_, c.y);
            maxZ_ = std::max(maxZ_, c.y);
        }
    };
    for (const LevelGround& g : level_.elements.Of<LevelGround>()) grow(g.box);
    for (const LevelWall& w : level_.elements.Of<LevelWall>()) grow(w.box);
    for (const LevelBridge& b : level_.elements.Of<LevelBridge>()) grow(b.van);
    // The finish is added without a condition, so there is a box to measure even in a level with
    // no ground, walls or bridges.
    grow(level_.finish.Box());
    // At least one unit each way, which keeps the division below away from zero.
    const float width = std::max(1.f, maxX_ - minX_), depth = std::max(1.f, maxZ_ - minZ_);
    // The longer side fits LongestSide, but a small level is not blown up beyond MostScale pixels
    // a unit.
    scale_ = std::min(MostScale, LongestSide / std::max(width, depth));
    // Two world units plus 10 px on each side leave room for rings and labels that reach past the
    // outermost boxes.
    margin_ = 2.f * scale_ + 10.f;
    // The extra 44 px hold the title and the legend above the level.
    top_ = margin_ + 44.f;
}

void LevelMapPainter::Ground() {
    for (const LevelGround& g : level_.elements.Of<LevelGround>()) Box(g.box, g.color);
}

void LevelMapPainter::Bridges() {
    for (const LevelBridge& b : level_.elements.Of<LevelBridge>()) {
        Box(b.van, DeckColor);
        // The block and the paying strip are drawn just for a bridge that is still to be built; a
        // built one shows its deck alone.
        if (!b.IsActive) {
            const std::vector<Vec2> block = Footprint(b.block);
            // The modulo closes the outline: with four corners, the last line runs from corner 3
            // back to corner 0.
            for (std::size_t i = 0; i < block.size(); ++i)
                canvas_->Line(block[i], block[(i + 1) % block.size()], 2.f, BlockColor);
            Box(b.contact, StripColor);
        }
    }
}

void LevelMapPainter::Mesh() {
    // The mesh is a plain list of corners, three to a triangle with none shared. The test on i + 2
    // skips an incomplete last triangle and makes an empty mesh draw nothing.
    for (std::size_t i = 0; i + 2 < mesh_.size(); i += 3) {
        const Vec2 t[3] = {Screen(mesh_[i]), Screen(mesh_[i + 1]), Screen(mesh_[i + 2])};
        canvas_->Polygon(t, MeshFill);
        for (int k = 0; k < 3; ++k) canvas_->Line(t[k], t[(k + 1) % 3], 1.f, MeshEdge);
    }
}

// Also writes the names of ground and bridges, which were filled before the mesh, so that the mesh
// does not tint their text.
void LevelMapPainter::Walls() {
    for (const LevelWall& w : level_.elements.Of<LevelWall>()) {
        Color fill = w.color;
        // An unseen wall still matters to the level, so it is drawn in faint white. Being passable
        // thins either kind further: an invisible passable wall ends at 0.25 * 0.6 = 0.15.
        if (!w.visible) fill = Color(1.f, 1.f, 1.f, 0.25f);
        if (w.passable) fill.a *= 0.6f;
        Box(w.box, fill);
        if (!w.id.empty()) Label(w.box.position, w.id, LabelSize * 0.85f, TextColor);
    }
    // Ground is named in its top left corner, out of the way of what stands on it.
    for (const LevelGround& g : level_.elements.Of<LevelGround>()) {
        if (g.id.empty()) continue;
        Vec2 corner(1e9f);
        // Takes the smallest x and y over all corners, so for a turned box this is the corner of
        // the rectangle around it rather than one of its own. The huge start value loses to the
        // first corner.
        for (const Vec2 c : Footprint(g.box)) corner = glm::min(corner, c);
        canvas_->Text(corner + Vec2(5.f, 10.f), g.id, LabelSize, Color(1.f, 1.f, 1.f, 0.75f), Halo);
    }
    for (const LevelBridge& b : level_.elements.Of<LevelBridge>()) {
        const std::string name = b.id.empty() ? "bridge" : b.id;
        Label(b.contact.position, name + (b.IsActive ? ": built" : ": 1 cube"), LabelSize, TextColor);
    }
}

// A solid shape is filled and outlined; one only drawn is filled faintly. Each is named by its id, or
// by what it is when it has none.
void LevelMapPainter::Shapes() {
    std::vector<LevelShape> shapes;
    // Each kind adds its own shapes to the one list, so a new kind is drawn here without a change
    // to this method.
    for (const auto& kind : LevelKinds::Instance().all()) kind->Shapes(level_.elements, shapes);
    for (const LevelShape& shape : shapes) {
        Color fill = shape.color;
        fill.a = shape.solid ? 0.95f : 0.4f;
        Box(shape.box, fill);
        if (shape.solid) {
            const std::vector<Vec2> corners = Footprint(shape.box);
            for (std::size_t i = 0; i < corners.size(); ++i)
                canvas_->Line(corners[i], corners[(i + 1) % corners.size()], 1.5f, Halo);
        }
        // The name goes below the shape: half its depth in pixels, at least 4, plus 7.8 px. At a
        // scale of 10, a depth of 4 units gives 20 + 7.8 = 27.8 px. The depth is taken unturned.
        Label(shape.box.position, shape.id.empty() ? shape.what : shape.id, LabelSize * 0.8f, TextColor,
              std::max(4.f, 0.5f * shape.box.size.z * scale_) + LabelSize * 0.6f);
    }
}

void LevelMapPainter::Items() {
    const float piece = LevelPixelTemplate::PixelSize;
    // Pieces are drawn unturned and at their true size, so a group shows the spacing the player
    // meets.
    const auto pixel = [&](Vec3 at, Color color) { Box(LevelBox{at, Vec3(piece), 0.f}, color); };
    for (const LevelPixel& p : level_.elements.Of<LevelPixel>()) {
        pixel(p.position, p.color);
        if (!p.id.empty()) Label(p.position, p.id, LabelSize * 0.85f, TextColor, -LabelSize);
    }
    for (const LevelPixelGroup& g : level_.elements.Of<LevelPixelGroup>()) {
        for (const Vec3 at : g.PiecePositions()) pixel(at, g.color);
        if (!g.id.empty()) Label(g.position, g.id + " (" + std::to_string(g.Count()) + ")", LabelSize, TextColor);
    }
    const float side = LevelWeaponPadTemplate::PadSize;
    for (const LevelWeaponPad& pad : level_.elements.Of<LevelWeaponPad>()) {
        Box(LevelBox{pad.position, Vec3(side, 0.1f, side), pad.facing}, PadColor);
        // A price below 1 is written as 1 cube. The weapon line sits 7.8 px above the pad's centre
        // and the id the same distance below, so the two do not overlap.
        Label(pad.position,
              std::string(WeaponKinds::Instance().NameOf(pad.weaponType)) + " " + Cubes(std::max(1, pad.price)),
              LabelSize, TextColor, -LabelSize * 0.6f);
        if (!pad.id.empty()) Label(pad.position, pad.id, LabelSize * 0.85f, TextColor, LabelSize * 0.6f);
    }
}

// Hazard strips filled in their glow; a spinner as the circle its bar sweeps, with the bar where it
// starts.
void LevelMapPainter::Obstacles() {
    for (const LevelHazard& h : level_.elements.Of<LevelHazard>()) {
        Box(h.Box(), HazardColor);
        if (!h.id.empty()) Label(h.position, h.id, LabelSize * 0.85f, TextColor);
    }
    for (const LevelSpinner& s : level_.elements.Of<LevelSpinner>()) {
        const Vec2 at = Screen(s.position);
        // The bar turns about its middle, so the circle's radius is half its length.
        canvas_->Disc(at, s.length * 0.5f * scale_, SweepColor);
        const float yaw = glm::radians(s.yaw);
        // Half the bar as a vector: yaw 0 points along +z, up the picture, and yaw 90 along +x. A
        // bar of length 4 at yaw 90 runs from 2 units left of the centre to 2 units right.
        const Vec3 along = Vec3(std::sin(yaw), 0.f, std::cos(yaw)) * (s.length * 0.5f);
        canvas_->Line(Screen(s.position - along), Screen(s.position + along), 3.f, BarColor);
        Label(s.position, (s.id.empty() ? std::string("spinner") : s.id) + " " + LevelText::Number(s.speed) + "°/s",
              LabelSize * 0.85f, TextColor, s.length * 0.5f * scale_ + LabelSize * 0.7f);
    }
}

void LevelMapPainter::Enemies() {
    // One drawing serves the four enemy sorts; they differ in colour and in the name used when
    // there is no id. The two rings are true to scale, while the body is at least 3 px so that it
    // stays visible on a large level: scale 1 at 10 px a unit gives 3.5 px, at 5 px a unit the
    // floor of 3.
    const auto draw = [&](const LevelEnemy& e, Color color, const char* kind) {
        const Vec2 at = Screen(e.position);
        canvas_->Ring(at, e.distanceToActive * scale_, 1.5f, WakeColor);
        canvas_->Disc(at, std::max(3.f, 0.35f * e.scale * scale_), color);
        canvas_->Ring(at, e.enemyAttackDistance * scale_, 2.f, ReachColor);
        const std::string name = e.id.empty() ? std::string(kind) : e.id;
        Label(e.position, name + " " + std::to_string(e.health) + " hp", LabelSize * 0.85f, TextColor,
              std::max(3.f, 0.35f * e.scale * scale_) + LabelSize * 0.7f);
    };
    for (const LevelEnemy& e : level_.elements.Of<LevelEnemy>()) draw(e, EnemyColor, "enemy");
    // Runners and brutes are turned into plain enemy values first, so their distances and health
    // come from that conversion.
    for (const LevelRunner& r : level_.elements.Of<LevelRunner>()) draw(r.AsEnemy(), RunnerColor, "runner");
    for (const LevelBrute& b : level_.elements.Of<LevelBrute>()) draw(b.AsEnemy(), BruteColor, "brute");
    for (const LevelBoss& b : level_.elements.Of<LevelBoss>()) draw(b, BossColor, "boss");
}

void LevelMapPainter::StartAndFinish() {
    Box(level_.finish.Box(), FinishColor);
    Label(level_.finish.position, "finish", LabelSize, TextColor);
    const Vec3 start = level_.hero.position;
    const float yaw = glm::radians(level_.hero.facing);
    // The facing mark is 1.2 units long against the start disc's 0.4, so it sticks out beyond the
    // disc, which is drawn afterwards and covers the line's root.
    const Vec3 ahead = start + Vec3(std::sin(yaw), 0.f, std::cos(yaw)) * 1.2f;
    canvas_->Line(Screen(start), Screen(ahead), 3.f, StartColor);
    canvas_->Disc(Screen(start), std::max(4.f, 0.4f * scale_), StartColor);
    Label(start, "start", LabelSize, TextColor, std::max(4.f, 0.4f * scale_) + LabelSize * 0.7f);
}

void LevelMapPainter::Route() {
    // A line needs two points; a run without the bot brings none.
    if (route_.size() < 2) return;
    std::vector<Vec2> points;
    points.reserve(route_.size());
    for (const Vec3 p : route_) points.push_back(Screen(p));
    canvas_->Polyline(points, 3.f, RouteColor);
}

void LevelMapPainter::Legend() {
    canvas_->Text({TextMargin, 18.f}, title_, 17.f, TextColor, Halo);
    float x = TextMargin;
    const float y = 42.f;
    // Draws one entry and moves x past it by the text's width plus 24 px, so the order of the
    // calls is the order on the picture.
    const auto key = [&](Color color, const std::string& text) {
        canvas_->Disc({x + 5.f, y}, 5.f, color);
        canvas_->Text({x + 14.f, y}, text, 12.f, TextColor, Halo);
        x += 24.f + canvas_->TextWidth(text, 12.f);
    };
    key(MeshEdge, "navigation mesh");
    key(WakeColor, "wakes");
    key(ReachColor, "reach");
    key(StripColor, "pay here");
    // Listed when the level has hazards or spinners; the swatch is the hazard colour for both.
    if (!level_.elements.Of<LevelHazard>().empty() || !level_.elements.Of<LevelSpinner>().empty())
        key(HazardColor, "deadly ground");
    if (!route_.empty()) key(RouteColor, "bot's route");
}

bool LevelMapPainter::Paint() {
    // Comes first, because the size of the canvas and each later position depend on the scale and
    // margins it sets.
    Bounds();
    const float levelWidth = (maxX_ - minX_) * scale_ + 2.f * margin_;
    const int height = static_cast<int>(std::ceil((maxZ_ - minZ_) * scale_ + top_ + margin_));
    // Measured with a canvas of its own: the picture is at least as wide as its title.
    engine::PngCanvas measure(1, 1, Background);
    const bool font = measure.LoadFont(engine::PngCanvas::DefaultFontFile());
    const float titleWidth = measure.TextWidth(title_, 17.f) + 2.f * TextMargin;
    // Shares the missing width between both sides, which keeps the level centred under a long
    // title: 500 px of title over 400 px of level adds 50 to margin_. The height and top_ were
    // worked out before this, so the picture grows sideways only.
    if (titleWidth > levelWidth) margin_ += (titleWidth - levelWidth) * 0.5f;
    const int width = static_cast<int>(std::ceil(std::max({levelWidth, titleWidth, 420.f})));
    // Made once the final width is known, and before the first layer, since they all draw through
    // canvas_.
    canvas_ = std::make_unique<engine::PngCanvas>(width, height, Background);
    // The font loaded above belongs to the measuring canvas, so this one needs its own.
    if (font) canvas_->LoadFont(engine::PngCanvas::DefaultFontFile());
    // From here the order is the stacking order: floors at the bottom, then the mesh, walls and
    // objects, with the bot's route over all of them and the legend last.
    Ground();
    Bridges();
    Mesh();
    Walls();
    Shapes();
    Obstacles();
    Items();
    Enemies();
    StartAndFinish();
    Route();
    Legend();
    // False means just that the labels are missing; the shapes have been drawn either way.
    return font;
}
