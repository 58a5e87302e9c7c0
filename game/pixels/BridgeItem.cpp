#include "game/pixels/BridgeItem.h"

#include "engine/Collider.h"
#include "engine/Primitive.h"

void BridgeItem::BuildBridge() {
    IsActive = true;
    if (engine::GameObject* barrier = block.Get()) barrier->SetActive(false);
    engine::GameObject* deck = van.Get();
    if (!deck) return;
    deck->SetActive(true);
    // The deck stays in the navigation bake while hidden; building shows it and makes it solid.
    if (auto* shape = deck->GetComponent<engine::Primitive>()) shape->visible = true;
    if (auto* collider = deck->GetComponent<engine::Collider>()) collider->SetEnabled(true);
}
