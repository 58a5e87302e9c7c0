/*
 * Assembles a spinner under one object at the post's foot. The post and the swept disc hang from
 * that object, the stripes from the bar, so turning the bar's transform carries them all. The
 * Spinner component gets that transform with the length, speed and starting angle.
 */
#include "content/levels/LevelSpinnerTemplate.h"

#include <algorithm>
#include <cmath>

#include "content/levels/LevelParts.h"
#include "engine/Primitive.h"
#include "game/enemies/Spinner.h"

namespace {

using Shape = engine::Primitive::Shape;

constexpr engine::Color Iron{0.2f, 0.21f, 0.25f, 1.f};
constexpr engine::Color Red{0.86f, 0.12f, 0.12f, 1.f};
constexpr engine::Color White{0.96f, 0.96f, 0.92f, 1.f};
constexpr engine::Color Sweep{0.86f, 0.12f, 0.12f, 0.28f};
/// Length of one stripe of the bar. [Units: wu]
constexpr float Stripe = 0.5f;

}  // namespace

void LevelSpinnerTemplate::Build(const LevelSpinner& spinner, const LevelBuild& build) {
    auto& object = LevelParts::Child(build.parent, spinner.id, "Spinner", spinner.position);
    object.SetTag("spinner");
    auto& post = LevelParts::Child(object.transform(), "Post", "Post", engine::Vec3(0.f, 0.5f, 0.f));
    post.AddComponent<engine::Primitive>(Shape::Cylinder, engine::Vec3(0.3f, 1.f, 0.3f), Iron);
    auto& sweep = LevelParts::Child(object.transform(), "Sweep", "Sweep", engine::Vec3(0.f, 0.02f, 0.f));
    // The bar turns about its middle, so its full length is the width of the circle.
    sweep.AddComponent<engine::Primitive>(Shape::Cylinder, engine::Vec3(spinner.length, 0.02f, spinner.length), Sweep);

    auto& bar = LevelParts::Child(object.transform(), "Bar", "Bar", engine::Vec3(0.f, BarHeight, 0.f), spinner.yaw);
    // Rounds to whole stripes, at least one, which then stretch to fill the bar: 5.2 long gives 10
    // stripes of 0.52.
    const int stripes = std::max(1, static_cast<int>(std::round(spinner.length / Stripe)));
    const float each = spinner.length / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        // Centre of stripe i from the bar's middle: at length 5 the first lies at -2.25, the last
        // at 2.25.
        const float z = -spinner.length / 2.f + each * (static_cast<float>(i) + 0.5f);
        auto& part = LevelParts::Child(bar.transform(), "Stripe", "Stripe", engine::Vec3(0.f, 0.f, z));
        LevelParts::BoxShape(part, engine::Vec3(0.28f, 0.22f, each), i % 2 == 0 ? Red : White);
    }
    auto& turning = object.AddComponent<Spinner>();
    turning.bar = bar.transform();
    turning.length = spinner.length;
    turning.speed = spinner.speed;
    // The same yaw the bar was created with, so both start out agreeing.
    turning.angle = spinner.yaw;
}
