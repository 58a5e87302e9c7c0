/*
 * Works out a canvas's scale and size and lists the graphics it draws. Scale comes from the
 * outermost canvas, while graphics belong to the nearest one. The UI system knows a canvas from
 * OnEnable until OnDisable.
 */
#include "engine/Canvas.h"

#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/UiSystem.h"

namespace engine {

namespace {

// Keeps the factor usable as a divisor in size(); NaN fails the comparison and becomes 1 too.
float Positive(float factor) { return factor > 0.f ? factor : 1.f; }

/// Pre-order walk of one canvas's tree, stopping at inactive objects and at nested canvases.
void CollectGraphics(const GameObject& object, bool isCanvasObject, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    // The starting object has a canvas itself, hence the flag. A nested canvas ends the walk even
    // when it is disabled.
    if (!isCanvasObject && object.GetComponent<Canvas>()) return;
    // A disabled graphic is left out, but its children are still visited.
    if (Graphic* graphic = object.GetComponent<Graphic>(); graphic && graphic->enabled()) out.push_back(graphic);
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectGraphics(t.GetChild(i).gameObject(), false, out);
}

}  // namespace

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas().scaleFactor();
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->enabled()) return Positive(scaler->ComputeScaleFactor(Screen::size()));
    return Positive(scaleFactor_);
}

Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Goes on to the top instead of stopping at the first canvas found, so the outermost one wins.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* above = t->GetComponent<Canvas>()) root = above;
    return const_cast<Canvas&>(*root);
}

// In canvas units: a 1920 x 1080 screen at factor 2 is 960 x 540.
Vec2 Canvas::size() const { return Screen::size() / scaleFactor(); }

void Canvas::GetGraphics(std::vector<Graphic*>& out) const {
    if (!isActiveAndEnabled()) return;
    CollectGraphics(gameObject(), true, out);
}

void Canvas::OnEnable() { UiSystem::Current().Register(*this); }

void Canvas::OnDisable() {
    if (auto* ui = Engine::Current().FindModule<UiSystem>()) ui->Unregister(*this);
}

}  // namespace engine
