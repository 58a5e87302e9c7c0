// The software canvas that maps are drawn on: shapes cover what they should with smooth edges, alpha
// blends over what is there, outlines inside outlines cut holes, and text in the engine's font draws
// within the width it measures.
#include <gtest/gtest.h>

#include <vector>

#include "engine/PngCanvas.h"

using engine::Color;
using engine::PngCanvas;
using engine::Vec2;

namespace {

constexpr Color Black{0.f, 0.f, 0.f, 1.f};
constexpr Color White{1.f, 1.f, 1.f, 1.f};

/// The red channel at (x, y), 0..255.
int Red(const PngCanvas& canvas, int x, int y) { return static_cast<int>(canvas.image().At(x, y) >> 24); }

/// Sum of the red channel over the picture, in whole pixels of white.
double Covered(const PngCanvas& canvas) {
    // Edge pixels that are partly covered add their fraction, so for white drawn on black the sum
    // approximates the drawn area.
    double sum = 0.0;
    for (int y = 0; y < canvas.image().height; ++y)
        for (int x = 0; x < canvas.image().width; ++x) sum += Red(canvas, x, y) / 255.0;
    return sum;
}

TEST(PngCanvas, ShapesCoverTheirAreaWithSmoothEdges) {
    struct Case {
        const char* what;
        void (*draw)(PngCanvas&);
        double area;
    };
    const Case cases[] = {
        {"a square on whole pixels",
         [](PngCanvas& c) {
             c.Polygon(std::vector<Vec2>{{10, 10}, {30, 10}, {30, 30}, {10, 30}}, White);
         },
         400.0},
        {"a square off the pixel grid",
         [](PngCanvas& c) {
             // Half a pixel off the grid, 19 x 19 pixels are full, 76 along the sides are half
             // covered and the 4 corners a quarter: 361 + 38 + 1 is 400 again.
             c.Polygon(std::vector<Vec2>{{10.5f, 10.5f}, {30.5f, 10.5f}, {30.5f, 30.5f}, {10.5f, 30.5f}}, White);
         },
         400.0},
        {"a triangle",
         [](PngCanvas& c) {
             c.Polygon(std::vector<Vec2>{{0, 0}, {40, 0}, {0, 40}}, White);
         },
         800.0},
        {"a disc",
         [](PngCanvas& c) {
             c.Disc({32, 32}, 10.f, White);
         },
         314.16},
        {"a ring",
         [](PngCanvas& c) {
             // The expected area runs from radius 9 to 11, so the width of 2 is centred on the
             // given radius.
             c.Ring({32, 32}, 10.f, 2.f, White);
         },
         3.14159 * (121.0 - 81.0)},
        {"a line",
         [](PngCanvas& c) {
             // 40 long and 4 wide gives 160. Round caps would add about 12.6, which is more than
             // the tolerance of 4.2 allows.
             c.Line({5, 20}, {45, 20}, 4.f, White);
         },
         160.0},
        {"half of it outside the picture",
         [](PngCanvas& c) {
             // Columns left of x = 0 are cut off, which leaves 10 x 10 pixels.
             c.Polygon(std::vector<Vec2>{{-10, 0}, {10, 0}, {10, 10}, {-10, 10}}, White);
         },
         100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PngCanvas canvas(64, 64, Black);
        c.draw(canvas);
        // Two percent plus one pixel leaves room for rounding at smoothed edges: 400 may miss by
        // 9, 100 by 3.
        EXPECT_NEAR(Covered(canvas), c.area, c.area * 0.02 + 1.0);
    }
}

TEST(PngCanvas, HolesStayEmptyAndAlphaBlends) {
    PngCanvas canvas(64, 64, Black);
    canvas.Ring({32, 32}, 20.f, 4.f, White);
    EXPECT_EQ(Red(canvas, 32, 32), 0) << "the ring's middle";
    // This pixel lies 20 from the centre, in the middle of a band from 18 to 22, so no edge
    // smoothing reaches it.
    EXPECT_EQ(Red(canvas, 52, 32), 255) << "on the ring";
    canvas.Disc({32, 32}, 5.f, Color(1.f, 1.f, 1.f, 0.5f));
    EXPECT_NEAR(Red(canvas, 32, 32), 128, 1) << "half white over black";
    // The first disc left about 127.5. Half of that plus half of 255 gives 191.
    canvas.Disc({32, 32}, 5.f, Color(1.f, 1.f, 1.f, 0.5f));
    EXPECT_NEAR(Red(canvas, 32, 32), 191, 1) << "again over that";
}

TEST(PngCanvas, TextDrawsWithinTheWidthItMeasures) {
    PngCanvas canvas(200, 40, Black);
    ASSERT_TRUE(canvas.LoadFont(PngCanvas::DefaultFontFile()));
    const float width = canvas.TextWidth("finish", 16.f);
    EXPECT_GT(width, 30.f);
    EXPECT_LT(width, 80.f);
    // Two words and the space between them must measure more than the two words alone.
    EXPECT_GT(canvas.TextWidth("finish finish", 16.f), 2.f * width);
    canvas.Text({10.f, 20.f}, "finish", 16.f, White, Color(0.f));
    int inked = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            // Faint edge pixels count neither as ink nor as overflow.
            if (Red(canvas, x, y) < 128) continue;
            ++inked;
            // The text starts at x = 10, so one pixel of slack is left at the start, and a little
            // more at the end because the width is cut to a whole number.
            if (x < 9 || x > 11 + static_cast<int>(width) || y < 8 || y > 32) ++outside;
        }
    EXPECT_GT(inked, 60) << "the letters are drawn";
    EXPECT_EQ(outside, 0) << "and stay on their line";
}

}  // namespace
