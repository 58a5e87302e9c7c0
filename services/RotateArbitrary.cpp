/*
 * Steps the local Euler angles by elapsed time, not by call, so frame rate does not change the
 * turning speed.
 */
#include "services/RotateArbitrary.h"

#include "engine/Time.h"
#include "engine/Transform.h"

namespace Kembra {

void RotateArbitrary::Update() {
    engine::Transform& node = transform();
    node.SetLocalEulerAngles(node.localEulerAngles() + speed * engine::Time::smoothDeltaTime());
}

}  // namespace Kembra
