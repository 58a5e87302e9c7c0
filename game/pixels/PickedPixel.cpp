/*
 * Launch sets the inherited flight state in one go, with movingTime starting at the full duration;
 * Arrived destroys the whole object.
 */
#include "game/pixels/PickedPixel.h"

#include "engine/GameObject.h"

void PickedPixel::Launch(engine::Vec3 from) {
    transform().SetPosition(from);
    isCollect = true;
    pendingTime = 0.f;
    maxMovingTime = FlightSeconds;
    movingTime = FlightSeconds;
    movingHeight = ArcHeight;
    state = PixelItemState::Pending;
}

void PickedPixel::Arrived() { engine::GameObject::Destroy(&gameObject()); }
