#pragma once
// The pictures that UI images name (Image::sprite), packed into one RGBA atlas so that a whole canvas is
// drawn from a single texture. A name is looked up, in order, as a PNG file "Sprites/<name>.png" in the
// resource folder, then as one of the built-in sprites drawn here:
//   "Circle"       a filled disc                  "Ring"     a ring (the joystick's base)
//   "Knob"         a shaded disc (joystick knob)  "Spinner"  a three-quarter arc (loading icon)
//   "RoundedRect"  a rounded box with 24 px borders for Sliced images (panels, buttons)
//   "Splash"       the start-up picture: a dusk gradient with scattered pixel cubes
//   "Hand"         a hand pointing up, white with a dark outline (touch hints)
// A name that is neither gives none (the image is drawn as a plain rectangle) and one warning line.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"

namespace engine {

class SpriteAtlas {
public:
    static constexpr int kSize = 2048;

    struct Sprite {
        /// Atlas coordinates of the lower-left and upper-right corners (v = 0 is the atlas's top row).
        Vec2 uvMin{0.f};
        Vec2 uvMax{0.f};
        /// Size of the picture. [Units: px]
        Vec2 size{0.f};
        /// Borders kept unstretched by a Sliced image: left, bottom, right, top. [Units: px]
        Vec4 border{0.f};
    };

    /// Makes the white texel; built-in sprites are drawn when first asked for.
    SpriteAtlas();

    /// The sprite called `name`, or nullptr for an unknown name.
    const Sprite* Find(const std::string& name);
    /// A white texel: plain rectangles are drawn with it.
    const Sprite& white() const { return white_; }
    /// The atlas pixels, RGBA, top row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Changes whenever a sprite was added, so the renderer knows to upload the atlas again.
    std::uint64_t version() const { return version_; }
    static const std::vector<std::string>& BuiltInNames();

private:
    /// Space for a w x h picture; false when the atlas is full.
    bool Allocate(int w, int h, int& x, int& y);
    /// Copies RGBA rows (top first) into the atlas and records the sprite.
    const Sprite* Place(const std::string& name, int w, int h, const std::uint8_t* rgba, Vec4 border);
    const Sprite* LoadFile(const std::string& name);
    const Sprite* DrawBuiltIn(const std::string& name);

    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::string, Sprite> sprites_;
    std::unordered_set<std::string> missing_;
    Sprite white_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    std::uint64_t version_ = 1;
};

}  // namespace engine
