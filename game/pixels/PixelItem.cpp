/*
 * Starts a pixel piece on a short random tween and changes its state when the tween ends: a piece
 * from ActivePixel becomes Pending, one from Release gets gravity and a solid collider. The
 * callbacks hold a Ref, because the piece may be destroyed before its tween ends.
 */
#include "game/pixels/PixelItem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
void PixelItem::ActivePixel(engine::Vec3 pos, std::int32_t k) {
    transform().SetPosition(pos);
    const float rx = engine::Random::Range(-1.f, 1.f);
    const float ry = engine::Random::Range(1.f, 2.f);
    const float rz = engine::Random::Range(-1.f, 1.f);
    engine::Tween::Move(transform(), pos + engine::Vec3(rx, ry, rz), BurstTime)
        .OnComplete([self = engine::Ref<PixelItem>(this)] {
            if (PixelItem* piece = self.Get()) piece->OnTweenCompleted();
        });
    // Even pieces arrive later the higher their index; odd ones would arrive earlier but for the floor.
    const float shift = 0.05f * static_cast<float>(k);
    // Piece 4 gets maxMovingTime plus 0.2 and piece 3 gets it minus 0.15, but not less than
    // MinMovingTime.
    movingTime = std::max(maxMovingTime + (k % 2 == 0 ? shift : -shift), MinMovingTime);
}

void PixelItem::Release(engine::Vec3 pos) {
    // Keeps BeforeStep from hiding the piece while the hero is dead, which is when the store
    // scatters its pixels.
    isCollect = false;
    transform().SetPosition(pos);
    const float up = engine::Random::Range(1.f, 2.f);
    const float right = engine::Random::Range(-1.f, 1.f);
    const float back = engine::Random::Range(-1.f, 1.f);
    engine::Tween::Move(transform(), engine::Vec3(pos.x + right, pos.y + up, pos.z - back), ReleaseTime)
        .OnComplete([self = engine::Ref<PixelItem>(this)] {
            if (PixelItem* piece = self.Get()) piece->OnRelease();
        });
}

void PixelItem::OnTweenCompleted() { state = PixelItemState::Pending; }

void PixelItem::OnRelease() {
    if (engine::Rigidbody* rigid = rb.Get()) rigid->useGravity = true;
    if (engine::Collider* shape = myCollider.Get()) shape->isTrigger = false;
}

void PixelItem::BeforeStep(const Frame& frame) {
    if (isCollect && frame.heroDead) gameObject().SetActive(false);
}
