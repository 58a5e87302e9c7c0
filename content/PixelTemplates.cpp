#include "content/PixelTemplates.h"

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Primitive.h"
#include "engine/Rigidbody.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/pixels/PickedPixel.h"
#include "game/pixels/PixelItem.h"
#include "game/pixels/UsedPixel.h"

namespace {

/// Edges of a column cube (a little under the 0.4 between slots), of a loose piece and of a spent
/// piece. [Units: wu]
constexpr float CubeSize = 0.36f;
constexpr float LooseSize = 0.3f;
constexpr float SpentSize = 0.16f;
/// The pixel yellow of the level's pieces, and a lighter one for the column.
constexpr engine::Color PixelColor{1.f, 0.79f, 0.24f, 1.f};
constexpr engine::Color CubeColor{1.f, 0.88f, 0.35f, 1.f};

engine::GameObject& AddBody(engine::GameObject& root, float size, engine::Color color) {
    auto& body = engine::GameObject::Create("px");
    body.transform().SetParent(&root.transform(), false);
    body.AddComponent<engine::Primitive>(engine::Primitive::Shape::Box, engine::Vec3(size), color);
    return body;
}

void BuildCube(engine::GameObject& root) {
    root.AddComponent<engine::Primitive>(engine::Primitive::Shape::Box, engine::Vec3(CubeSize), CubeColor);
}

// The flight moves the body `px`, tagged "pixel" so that the hero collects it. Its collider and body
// describe it to the flight system, which moves it and tests it against the hero: a trigger without
// gravity while it flies, a solid cube that falls once thrown out of a dead hero's stack. The collider
// stays out of the physics world, where thousands of pieces would cost a body each.
void BuildLoosePiece(engine::GameObject& root) {
    auto& piece = root.AddComponent<PixelItem>();
    engine::GameObject& body = AddBody(root, LooseSize, PixelColor);
    body.SetTag("pixel");
    auto& rigidbody = body.AddComponent<engine::Rigidbody>();
    rigidbody.useGravity = false;
    auto& collider = body.AddComponent<engine::BoxCollider>(engine::Vec3(LooseSize));
    collider.isTrigger = true;
    collider.SetEnabled(false);
    piece.px = body.transform();
    piece.rb = rigidbody;
    piece.myCollider = collider;
}

// No physics: a spent piece only flies and vanishes, and nothing may collect it on the way.
void BuildSpentPiece(engine::GameObject& root) {
    auto& piece = root.AddComponent<UsedPixel>();
    piece.px = AddBody(root, SpentSize, CubeColor).transform();
}

// Shown only: the pixel was counted when the hero touched it, so the piece has no collider.
void BuildPickedPiece(engine::GameObject& root) {
    auto& piece = root.AddComponent<PickedPixel>();
    piece.px = AddBody(root, LooseSize, PixelColor).transform();
}

}  // namespace

void PixelTemplates::Register() {
    engine::Templates::Register(Cube, BuildCube);
    engine::Templates::Register(LoosePiece, BuildLoosePiece);
    engine::Templates::Register(SpentPiece, BuildSpentPiece);
    engine::Templates::Register(PickedPiece, BuildPickedPiece);
}
