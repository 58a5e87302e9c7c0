/*
 * Tints the model from colours read once, not from the current ones, so repeated hits cannot drift
 * them. Flash() sets the time left and Update runs it down.
 */
#include "game/enemies/HitFlash.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

void HitFlash::Start() { ReadShapes(); }

void HitFlash::ReadShapes() {
    // A second reading would list the shapes twice and could store a flash tint as their own
    // colour.
    if (read) return;
    read = true;
    for (engine::Primitive* primitive : gameObject().GetComponentsInChildren<engine::Primitive>(true))
        shapes.push_back({engine::Ref<engine::Primitive>(primitive), primitive->color});
}

void HitFlash::Flash() {
    // A hit before the first frame still finds the model as it was built.
    ReadShapes();
    left = FlashSeconds;
    Show(1.f);
}

void HitFlash::Update() {
    if (left <= 0.f) return;
    // Stopping at exactly 0 makes the last Show restore the original colours.
    left = std::max(left - engine::Time::deltaTime(), 0.f);
    Show(Strength());
}

void HitFlash::Show(float strength) {
    for (const Shape& shape : shapes)
        if (engine::Primitive* primitive = shape.primitive.Get()) {
            engine::Color color = shape.color + (FlashColor - shape.color) * strength;
            color.a = shape.color.a;
            primitive->color = color;
        }
}
