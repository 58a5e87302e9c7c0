/*
 * Turns a finish record into a trigger volume carrying a FinishGate, with the visible gate and the
 * confetti emitters hung beneath it. Build works in the volume's own space, whose origin is the
 * centre of the box, so it first derives the ground height, post height and post offset from the
 * finish's size and then passes them to the helpers. The helpers make drawn boxes and particle
 * systems, and the emitters are handed to the FinishGate through its bursts list.
 */
#include "content/levels/LevelFinishTemplate.h"

#include <algorithm>
#include <cmath>

#include "content/levels/LevelParts.h"
#include "engine/ParticleSystem.h"
#include "game/level/FinishGate.h"

namespace {

constexpr engine::Color PostColor{0.96f, 0.96f, 0.98f, 1.f};
constexpr engine::Color StripeColor{0.9f, 0.22f, 0.24f, 1.f};
constexpr engine::Color Black{0.08f, 0.08f, 0.1f, 1.f};
constexpr engine::Color White{0.97f, 0.97f, 0.97f, 1.f};
/// The confetti's colours, one burst each.
constexpr engine::Color Confetti[LevelFinishTemplate::Bursts] = {
    {1.f, 0.8f, 0.2f, 1.f}, {0.25f, 0.8f, 1.f, 1.f}, {1.f, 0.35f, 0.6f, 1.f}, {0.45f, 0.9f, 0.35f, 1.f}};
/// Stripes on each post, and how much they stand out of it. [Units: wu]
constexpr int Stripes = 3;
// Keeps a stripe's faces clear of the post's, which would otherwise lie in the same plane and
// flicker.
constexpr float StripeOut = 0.04f;
/// Thickness of the strip on the ground. [Units: wu]
constexpr float StripThickness = 0.04f;

engine::GameObject& Box(engine::Transform& parent, const char* name, engine::Vec3 at, engine::Vec3 size,
                        engine::Color color) {
    auto& part = LevelParts::Child(parent, name, name, at);
    LevelParts::BoxShape(part, size, color);
    return part;
}

/// A post standing on the ground at `x`, with red stripes round its upper half.
void AddPost(engine::Transform& gate, float x, float ground, float height) {
    using T = LevelFinishTemplate;
    // The box is placed by its centre, so half the height lifts its foot to the ground.
    Box(gate, "post", engine::Vec3(x, ground + 0.5f * height, 0.f), engine::Vec3(T::PostWidth, height, T::PostWidth),
        PostColor);
    // The post is cut into 2 * 3 + 1 = 7 equal bands, and the stripes fill the second, fourth and
    // sixth counted from the ground, their centres at 1.5, 3.5 and 5.5 bands. Post colour thus
    // shows below, between and above them at any height.
    const float band = height / (2.f * Stripes + 1.f);
    for (int i = 0; i < Stripes; ++i)
        Box(gate, "stripe", engine::Vec3(x, ground + band * (2.f * i + 1.5f), 0.f),
            engine::Vec3(T::PostWidth + StripeOut, band, T::PostWidth + StripeOut), StripeColor);
}

/// The beam across the posts' tops: two rows of black and white squares over its front and back.
void AddBeam(engine::Transform& gate, float width, float top) {
    using T = LevelFinishTemplate;
    // A whole number of squares must fill the beam, so the count is rounded and the side then
    // stretched to fit: a beam 3.9 wide gives 11.14, so 11 columns of about 0.355 instead of 0.35.
    // At least two columns keep the chequer on a very narrow gate.
    const int columns = std::max(2, static_cast<int>(std::lround(width / T::Square)));
    const float side = width / static_cast<float>(columns);
    const float rowHeight = 0.5f * T::BeamHeight;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < columns; ++column) {
            // Columns run from the left end at -width / 2 and rows downwards from the top; the
            // added half puts each box's centre in its cell.
            const float x = -0.5f * width + side * (static_cast<float>(column) + 0.5f);
            const float y = top - rowHeight * (static_cast<float>(row) + 0.5f);
            Box(gate, "square", engine::Vec3(x, y, 0.f), engine::Vec3(side, rowHeight, T::PostWidth),
                (row + column) % 2 ? Black : White);
        }
}

engine::ParticleSystem& AddBurst(engine::Transform& finish, engine::Vec3 at, engine::Color color) {
    auto& object = LevelParts::Child(finish, "Confetti", "Confetti", at);
    auto& burst = object.AddComponent<engine::ParticleSystem>();
    // The burst must wait for the gate to play it, and its object stays active afterwards.
    burst.playOnEnable = false;
    burst.deactivateOnFinish = false;
    burst.burstCount = LevelFinishTemplate::BurstCount;
    burst.minLifetime = 1.f;
    burst.maxLifetime = 1.7f;
    burst.minSpeed = 3.f;
    burst.maxSpeed = 7.f;
    burst.startSize = 0.2f;
    burst.endSize = 0.08f;
    burst.startColor = color;
    // Same colour with zero alpha, so the pieces fade out without changing hue.
    burst.endColor = engine::Color(color.r, color.g, color.b, 0.f);
    burst.gravity = engine::Vec3(0.f, -5.f, 0.f);
    return burst;
}

}  // namespace

engine::GameObject& LevelFinishTemplate::Build(const LevelFinish& finish, engine::Transform& parent) {
    auto& object = LevelParts::TriggerBox(parent, "Finish", "Finish", finish.Box(), engine::Color(0.f));
    auto& gateKeeper = object.AddComponent<FinishGate>();

    auto& gate = LevelParts::Child(object.transform(), "Gate", "Gate", engine::Vec3(0.f));
    const engine::Vec3 size = finish.size;
    // The volume's origin is its centre, so its bottom face, half its height below, serves as the
    // ground for the gate's parts.
    const float ground = -0.5f * size.y;
    // The posts rise at least 1.6 above the volume's height: a box 2 high gives the least height
    // of 3.6, one 3 high gives 4.6.
    const float height = std::max(PostHeight, size.y + 1.6f);
    // Half a post's width further out puts the inner faces of the posts flush with the volume's
    // sides; for a width of 4 the centres lie at 2.225 and the full width stays open.
    const float postX = 0.5f * size.x + 0.5f * PostWidth;
    AddPost(gate.transform(), -postX, ground, height);
    AddPost(gate.transform(), postX, ground, height);
    // The beam spans both posts, and since AddBeam takes its top edge, adding BeamHeight rests its
    // underside on the posts.
    AddBeam(gate.transform(), size.x + 2.f * PostWidth, ground + height + BeamHeight);
    auto& strip = Box(gate.transform(), "strip", engine::Vec3(0.f, ground + 0.5f * StripThickness, 0.f),
                      engine::Vec3(size.x, StripThickness, std::min(size.z, 2.f * Square * 2.f)), White);
    // Dereferenced unchecked: BoxShape has to leave a Primitive on the part.
    auto& squares = *strip.GetComponent<engine::Primitive>();
    squares.tileSize = Square * 2.f;
    squares.tileContrast = 0.9f;

    for (int i = 0; i < Bursts; ++i) {
        // Even bursts go to the left post and odd ones to the right, so each post gets two of the
        // four colours.
        const float x = (i % 2 ? 1.f : -1.f) * postX;
        gateKeeper.bursts.emplace_back(
            AddBurst(object.transform(), engine::Vec3(x, ground + height + BeamHeight, 0.f), Confetti[i]));
    }
    return object;
}
