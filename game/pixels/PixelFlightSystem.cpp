#include "game/pixels/PixelFlightSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/level/Hero.h"
#include "game/pixels/PixelController.h"
#include "game/pixels/PixelFlight.h"

engine::Ref<PixelFlightSystem> PixelFlightSystem::_instance;

PixelFlightSystem* PixelFlightSystem::Instance() { return _instance.Get(); }

void PixelFlightSystem::Join(PixelPiece& piece) {
    PixelFlightSystem* system = Instance();
    if (!system) {
        // Set here, not in Awake: a system made in a scene that is still being built wakes only later, and
        // the pieces that join meanwhile must find this one.
        auto& object = engine::GameObject::Create("PixelFlightSystem", piece.gameObject().scene());
        system = &object.AddComponent<PixelFlightSystem>();
        _instance = system;
    }
    if (piece.flightSlot_ >= 0) return;
    piece.flightSlot_ = static_cast<std::int32_t>(system->entries_.size());
    system->entries_.push_back({engine::Ref<PixelPiece>(piece), engine::Time::frameCount(), false});
    ++system->count_;
}

void PixelFlightSystem::Leave(PixelPiece& piece) {
    const std::int32_t slot = piece.flightSlot_;
    piece.flightSlot_ = -1;
    PixelFlightSystem* system = Instance();
    if (!system || slot < 0 || static_cast<std::size_t>(slot) >= system->entries_.size()) return;
    Entry& entry = system->entries_[static_cast<std::size_t>(slot)];
    if (entry.piece.Id() != piece.Id()) return;
    // Left as a hole, so that the step walking the list is never disturbed; closed after the step.
    entry.piece = nullptr;
    system->holes_ = true;
    --system->count_;
}

void PixelFlightSystem::Update() {
    Compact();
    const Hero* hero = Hero::Instance();
    const PixelPiece::Frame frame{engine::Time::deltaTime(), PixelFlight::StackPoint(),
                                  hero && hero->playerState == Hero::PlayerState::Dead};
    const bool canTouch = FindVolumes();
    PixelController* store = canTouch ? store_.Get() : nullptr;
    const long long now = engine::Time::frameCount();
    // Index loop over the count taken first: a step may add pieces (they wait for the next frame) or
    // take them out (their entries become holes).
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        PixelPiece* piece = entries_[i].piece.Get();
        if (!piece || entries_[i].joinedFrame >= now) continue;
        engine::Vec3 at;
        const bool inPlay = piece->Step(frame, at);
        // A step may have made a hole, but it never moves an entry.
        if (store) TouchStore(*store, entries_[i], *piece, inPlay ? &at : nullptr);
        if (entries_[i].piece && piece->Collected()) Release(*piece);
    }
    // The volumes are this frame's; nothing is kept of them.
    volumes_.clear();
    Compact();
}

void PixelFlightSystem::TouchStore(PixelController& store, Entry& entry, PixelPiece& piece, const engine::Vec3* at) {
    engine::Collider* volume = at ? Touched(*at, piece.TouchRadius()) : nullptr;
    const bool started = volume && !entry.touching;
    entry.touching = volume != nullptr;
    if (!started) return;
    if (engine::Collider* shape = piece.myCollider.Get()) store.Touch(*shape);
}

void PixelFlightSystem::Release(PixelPiece& piece) {
    Leave(piece);
    engine::GameObject::Destroy(&piece.gameObject());
}

void PixelFlightSystem::OnDestroy() {
    for (Entry& entry : entries_)
        if (PixelPiece* piece = entry.piece.Get()) piece->flightSlot_ = -1;
    entries_.clear();
    count_ = 0;
}

bool PixelFlightSystem::FindVolumes() {
    volumes_.clear();
    Hero* hero = Hero::Instance();
    PixelController* store = hero ? hero->GetComponent<PixelController>() : nullptr;
    store_ = store;
    if (!store) return false;
    for (const auto& component : store->gameObject().components()) {
        auto* collider = dynamic_cast<engine::Collider*>(component.get());
        if (!collider || !collider->isTrigger || !collider->inWorld()) continue;
        volumes_.push_back({collider, collider->worldCenter(), collider->BoundingRadius()});
    }
    return !volumes_.empty();
}

engine::Collider* PixelFlightSystem::Touched(engine::Vec3 at, float radius) const {
    for (const Volume& volume : volumes_) {
        // Most pieces are far from the hero: a look at the volume's bounding sphere settles them.
        const float reach = volume.reach + radius;
        const engine::Vec3 off = at - volume.centre;
        if (glm::dot(off, off) > reach * reach) continue;
        const engine::Vec3 gap = at - volume.collider->ClosestPoint(at);
        if (glm::dot(gap, gap) <= radius * radius) return volume.collider;
    }
    return nullptr;
}

void PixelFlightSystem::Compact() {
    if (!holes_) return;
    std::erase_if(entries_, [](const Entry& entry) { return entry.piece.IsNone(); });
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].piece->flightSlot_ = static_cast<std::int32_t>(i);
    count_ = entries_.size();
    holes_ = false;
}
