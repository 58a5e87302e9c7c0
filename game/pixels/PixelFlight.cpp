#include "game/pixels/PixelFlight.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "game/level/GameManager.h"

float PixelFlight::Progress(float timeLeft, float length) { return length > 0.f ? 1.f - timeLeft / length : 1.f; }

engine::Vec3 PixelFlight::ArcPoint(engine::Vec3 target, float progress, float height, float offsetX) {
    if (progress < 0.5f) {
        target.y += progress * height;
        target.x += offsetX;
    } else if (progress < 1.f) {
        target.y += (1.f - progress) * height;
    }
    return target;
}

void PixelFlight::PlaceBody(const engine::Transform& piece, engine::Transform& body, engine::Vec3 point,
                            float progress) {
    // The piece's own placement is read once a frame and serves both for the start of the line and for
    // placing the body, which the templates make a direct child.
    const glm::mat4 toWorld = piece.localToWorldMatrix();
    const engine::Vec3 from(toWorld[3]);
    const engine::Vec3 at = from + (point - from) * std::clamp(progress, 0.f, 1.f);
    if (body.parent() == &piece)
        body.SetLocalPosition(engine::Vec3(glm::affineInverse(toWorld) * engine::Vec4(at, 1.f)));
    else
        body.SetPosition(at);
}

void PixelFlight::MakeWeightless(engine::Rigidbody* rb, engine::Collider* collider) {
    if (rb) rb->useGravity = false;
    if (collider) collider->isTrigger = true;
}

engine::Vec3 PixelFlight::StackPoint() {
    const GameManager* flow = GameManager::Instance();
    return flow ? flow->StackPixelPosition() : engine::Vec3(0.f);
}
