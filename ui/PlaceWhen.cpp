/*
 * Writes only x and y of the target's local position each late step, so its z stays.
 */
#include "ui/PlaceWhen.h"

namespace icefish {

void PlaceWhen::LateUpdate() {
    if (target == nullptr || !condition) return;
    const engine::Vector2 at = condition() ? moved : usual;
    engine::Vector3& position = target->transform().localPosition;
    position.x = at.x;
    position.y = at.y;
}

}  // namespace icefish
