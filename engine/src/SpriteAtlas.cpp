/*
 * Fills the atlas on demand, one sprite at a time. Find tries the sprites already placed, then the
 * names known to be missing, then LoadFile and DrawBuiltIn; those two end in Place, which gets a
 * spot from Allocate, copies the pixels, records the coordinates and raises version_. The built-in
 * pictures are functions of position: most measure a signed distance to an outline and let Cover
 * turn it into alpha. Placed sprites are not moved or dropped, so their coordinates and the
 * pointers Find returns hold for the atlas's life.
 */
#include "SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/Log.h"
#include "engine/PngImage.h"
#include "engine/Resources.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
/// Gap around each sprite, so that filtering never reaches a neighbour. [Units: px]
constexpr int kGap = 2;

/// A picture drawn pixel by pixel from a function of the pixel centre (0..1 across, y up).
std::vector<std::uint8_t> Draw(int w, int h, const std::function<Color(Vec2 p)>& shade) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stored top first while y points up, hence the flip: row 0 of 128 gives p.y
            // = 0.996.
            const Vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                         1.f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
            // Clamping first keeps the rounded value within 0..255, so the cast to a byte cannot
            // wrap.
            const Color c = glm::clamp(shade(p), Color(0.f), Color(1.f));
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            for (int k = 0; k < 4; ++k)
                rgba[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(c[k] * 255.f));
        }
    return rgba;
}

/// Coverage of a shape whose signed distance (negative inside) is `d`, smoothed over `edge`.
float Cover(float d, float edge) { return std::clamp(0.5f - d / edge, 0.f, 1.f); }

Color Circle(Vec2 p) {
    // The edge of 0.012 is about 1.5 px at 128 px. Coverage reaches 0 at radius 0.486, so the soft
    // rim ends before the picture's border at 0.5.
    const float d = glm::length(p - Vec2(0.5f)) - 0.48f;
    return {1.f, 1.f, 1.f, Cover(d, 0.012f)};
}

Color Ring(Vec2 p) {
    const float r = glm::length(p - Vec2(0.5f));
    // The distance to a circle of radius 0.44, less half the line width, leaves a band from 0.40
    // to 0.48.
    const float d = std::abs(r - 0.44f) - 0.04f;
    return {1.f, 1.f, 1.f, Cover(d, 0.012f)};
}

Color Knob(Vec2 p) {
    const float r = glm::length(p - Vec2(0.5f));
    // Brightness rises from 0.8 at the bottom to 1 at the top, and the rim loses up to 0.15
    // between radius 0.38 and 0.48. At mid-height and radius 0.43 that is 0.9 - 0.075 = 0.825.
    const float light = 0.8f + 0.2f * p.y - 0.15f * std::clamp((r - 0.38f) / 0.1f, 0.f, 1.f);
    return {light, light, light, Cover(r - 0.48f, 0.012f)};
}

Color Spinner(Vec2 p) {
    const Vec2 q = p - Vec2(0.5f);
    const float r = glm::length(q);
    // Angle clockwise from the top, 0..1; the arc covers three quarters and fades towards its tail.
    float turn = std::atan2(q.x, q.y) / (2.f * kPi);
    // atan2 is negative on the left half: a point straight left gives -0.25, which becomes 0.75 of
    // a turn.
    if (turn < 0.f) turn += 1.f;
    const float d = std::abs(r - 0.4f) - 0.07f;
    // Alpha falls from 1 at the top to 0.2 just before three quarters of a turn, then drops to 0
    // for the open quarter.
    const float alpha = turn < 0.75f ? 1.f - turn / 0.75f * 0.8f : 0.f;
    return {1.f, 1.f, 1.f, Cover(d, 0.012f) * alpha};
}

Color RoundedRect(Vec2 p) {
    // A 64 px box with 20 px corners.
    const Vec2 q = glm::abs(p - Vec2(0.5f)) - Vec2(0.5f - 20.f / 64.f - 1.f / 64.f);
    // The first term counts outside the inner box, the second inside it; taking off the corner
    // radius rounds the box. The inner half size is 11/64, so the outline lies at 31/64 and leaves
    // a 1 px margin.
    const float d = glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - 20.f / 64.f;
    return {1.f, 1.f, 1.f, Cover(d, 1.2f / 64.f)};
}

Color Splash(Vec2 p) {
    const Color top(0.16f, 0.12f, 0.35f, 1.f), bottom(0.05f, 0.05f, 0.12f, 1.f);
    Color c = glm::mix(bottom, top, p.y);
    // A loose scatter of bright cubes on a 16 x 32 grid.
    const int cx = static_cast<int>(p.x * 16.f), cy = static_cast<int>(p.y * 32.f);
    // All pixels of a cell share one hash, so a cube has a single colour and the scatter is the
    // same on every run. With cx up to 15 and cy up to 31, both products fit in an int.
    const unsigned hash = static_cast<unsigned>(cx * 73856093) ^ static_cast<unsigned>(cy * 19349663);
    if (hash % 11 == 0) {
        const Vec2 cell(p.x * 16.f - static_cast<float>(cx), p.y * 32.f - static_cast<float>(cy));
        // Keeps the middle half of the cell: an 8 px cube in a 16 px cell at the built-in size of
        // 256 x 512.
        if (cell.x > 0.25f && cell.x < 0.75f && cell.y > 0.25f && cell.y < 0.75f) {
            static const Color palette[] = {
                {1.f, 0.8f, 0.2f, 1.f}, {0.25f, 0.76f, 0.83f, 1.f}, {0.95f, 0.35f, 0.45f, 1.f}};
            c = glm::mix(c, palette[hash % 3], 0.35f + 0.4f * p.y);
        }
    }
    return c;
}

/// Distance from `p` to the segment from `a` to `b`.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // Clamping the projection makes points beyond an end measure to that end. The two ends must
    // differ, or this divides by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + ab * t));
}

/// A hand pointing up with its index finger (the "drag to move" hint): white with a dark outline, so
/// that it reads on any ground.
Color Hand(Vec2 p) {
    // Signed distance of the union of a rounded palm, the raised finger, three folded fingers, the thumb.
    const Vec2 q = glm::abs(p - Vec2(0.54f, 0.3f)) - Vec2(0.17f, 0.15f);
    float d = glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - 0.08f;
    // The smaller of two signed distances is the distance to their union, so each part is merged
    // into d in turn. Subtracting a radius turns a segment into a rounded finger.
    d = std::min(d, SegmentDistance(p, {0.42f, 0.42f}, {0.42f, 0.86f}) - 0.075f);
    for (int i = 0; i < 3; ++i) {
        const float x = 0.55f + 0.105f * static_cast<float>(i);
        d = std::min(d, SegmentDistance(p, {x, 0.42f}, {x, 0.5f - 0.02f * static_cast<float>(i)}) - 0.06f);
    }
    d = std::min(d, SegmentDistance(p, {0.34f, 0.26f}, {0.22f, 0.44f}) - 0.06f);
    const float outline = 0.035f;
    // Adding the outline width shrinks the shape by 0.035, about 4.5 px at 128 px. Pixels between
    // the shrunken and the full shape keep the dark shade of 0.15.
    const float inside = Cover(d + outline, 0.012f);
    const float shade = 0.15f + 0.85f * inside;
    return {shade, shade, shade, Cover(d, 0.012f)};
}

struct BuiltIn {
    const char* name;
    int width;
    int height;
    Vec4 border;
    Color (*shade)(Vec2);
};

// RoundedRect's 24 px border covers its 20 px corners and 1 px margin, so slicing does not stretch
// the curves.
constexpr BuiltIn kBuiltIns[] = {
    {"Circle", 128, 128, Vec4(0.f), Circle},
    {"Ring", 256, 256, Vec4(0.f), Ring},
    {"Knob", 128, 128, Vec4(0.f), Knob},
    {"Spinner", 128, 128, Vec4(0.f), Spinner},
    {"RoundedRect", 64, 64, Vec4(24.f), RoundedRect},
    {"Splash", 256, 512, Vec4(0.f), Splash},
    {"Hand", 128, 128, Vec4(0.f), Hand},
};

}  // namespace

SpriteAtlas::SpriteAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    Place("", 4, 4, white.data(), Vec4(0.f));
    white_ = sprites_.at("");
    // Sample the middle of the white block only.
    const float texel = 1.f / kSize;
    // The block fills texels 2 to 5, so its centre is at 4, where linear filtering blends white
    // texels only. white_ is a copy, so the stored sprite keeps its own corners.
    white_.uvMin = white_.uvMax = Vec2(kGap + 2.f, kGap + 2.f) * texel;
}

const std::vector<std::string>& SpriteAtlas::BuiltInNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const BuiltIn& b : kBuiltIns) out.emplace_back(b.name);
        return out;
    }();
    return names;
}

const SpriteAtlas::Sprite* SpriteAtlas::Find(const std::string& name) {
    if (name.empty()) return &white_;
    if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
    // Remembering failures keeps a name that is asked for every frame from searching the disk and
    // warning each time.
    if (missing_.count(name)) return nullptr;
    const Sprite* sprite = LoadFile(name);
    if (!sprite) sprite = DrawBuiltIn(name);
    if (!sprite) {
        missing_.insert(name);
        Log::Warning("Renderer: no sprite '" + name + "'; the image is drawn as a plain rectangle");
    }
    return sprite;
}

const SpriteAtlas::Sprite* SpriteAtlas::LoadFile(const std::string& name) {
    const std::string path = "Sprites/" + name + ".png";
    if (!Resources::IsSafePath(path)) return nullptr;
    std::error_code ec;
    const std::filesystem::path file = Resources::folder() / path;
    // The error_code overload reports a failed lookup as false instead of throwing. No warning
    // here, since the name may still be a built-in.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    auto image = PngImage::Load(file);
    if (!image) {
        Log::Warning("Renderer: sprite file '" + path + "' is not a readable PNG");
        return nullptr;
    }
    return Place(name, image->width, image->height, image->pixels.data(), Vec4(0.f));
}

const SpriteAtlas::Sprite* SpriteAtlas::DrawBuiltIn(const std::string& name) {
    // The temporary from Draw lives until Place returns, long enough for its pixels to be copied.
    for (const BuiltIn& b : kBuiltIns)
        if (name == b.name) return Place(name, b.width, b.height, Draw(b.width, b.height, b.shade).data(), b.border);
    return nullptr;
}

// Packs sprites left to right on shelves as tall as their tallest sprite. After the 4 px white
// block, which takes 8 px with its gaps, a 128 px picture lands at x = 10, y = 2 and moves shelfX_
// to 140.
bool SpriteAtlas::Allocate(int w, int h, int& x, int& y) {
    const int needW = w + 2 * kGap, needH = h + 2 * kGap;
    // Too wide for any shelf; checked first so that the current shelf is not closed for nothing.
    if (needW > kSize) return false;
    if (shelfX_ + needW > kSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + needH > kSize) return false;
    x = shelfX_ + kGap;
    y = shelfY_ + kGap;
    shelfX_ += needW;
    shelfHeight_ = std::max(shelfHeight_, needH);
    return true;
}

const SpriteAtlas::Sprite* SpriteAtlas::Place(const std::string& name, int w, int h, const std::uint8_t* rgba,
                                              Vec4 border) {
    int x = 0, y = 0;
    if (!Allocate(w, h, x, y)) {
        Log::Warning("Renderer: sprite '" + name + "' does not fit in the sprite atlas");
        return nullptr;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[(static_cast<std::size_t>(y + row) * kSize + static_cast<std::size_t>(x)) * 4],
                    rgba + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    const float texel = 1.f / kSize;
    Sprite sprite;
    // Half a texel in from the edges, so that linear filtering stays inside the picture.
    sprite.uvMin = Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y + h) - 0.5f) * texel;
    // v grows downwards, so the upper corner has the smaller v: a 4 x 4 picture at (2, 2) runs
    // from (2.5, 5.5) to (5.5, 2.5) texels.
    sprite.uvMax = Vec2(static_cast<float>(x + w) - 0.5f, static_cast<float>(y) + 0.5f) * texel;
    sprite.size = Vec2(static_cast<float>(w), static_cast<float>(h));
    sprite.border = border;
    // Raised only after the pixels are in, so a sprite that did not fit causes no upload.
    ++version_;
    // unordered_map keeps its elements in place when it grows, so this pointer survives later
    // insertions.
    return &(sprites_[name] = sprite);
}

}  // namespace engine
