#include "game/pixels/BridgeItem.h"

#include "engine/Collider.h"
#include "engine/Primitive.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "services/MySound.h"

namespace {
/// A plank pops in from this fraction of its size.
constexpr float PlankStartScale = 0.2f;
}  // namespace

void BridgeItem::BuildBridge() {
    IsActive = true;
    if (engine::GameObject* barrier = block.Get()) barrier->SetActive(false);
    engine::GameObject* deck = van.Get();
    if (!deck) return;
    deck->SetActive(true);
    // The deck stays in the navigation bake while hidden; building makes it solid at once, so the way
    // is open from the first plank.
    if (auto* collider = deck->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    if (planks.empty()) return ShowDeck();
    StartRoutine(LayPlanks());
}

engine::Routine BridgeItem::LayPlanks() {
    for (std::size_t i = 0; i < planks.size(); ++i) {
        if (i > 0) co_await engine::WaitForSeconds(PlankSeconds);
        if (engine::GameObject* plank = planks[i].Get()) LayPlank(*plank, i);
    }
    ShowDeck();
}

void BridgeItem::LayPlank(engine::GameObject& plank, std::size_t index) {
    ++laid;
    plank.SetActive(true);
    engine::Transform& placed = plank.transform();
    placed.SetLocalScale(engine::Vec3(PlankStartScale));
    engine::Tween::Scale(placed, engine::Vec3(1.f), PlankPopSeconds).SetEase(engine::Ease::OutBack);
    if (MySound* sound = MySound::Instance.Get())
        sound->PlaySound(MySound::BridgePlank, FirstPlankPitch + PlankPitchStep * static_cast<float>(index));
}

void BridgeItem::ShowDeck() {
    if (engine::GameObject* deck = van.Get())
        if (auto* shape = deck->GetComponent<engine::Primitive>()) shape->visible = true;
}
