#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace icefish {

// A reward's flying icons: up to ten copies of the template leave `from` one after another,
// 0.05 s apart, and fly to the counter at `target`. The currency is paid already; this is
// only the show.
void GoodsBurst(engine::GameObject* prefab, engine::Vector3 from, engine::Vector2 target, int cnt);

}  // namespace icefish
