#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace icefish {

// The flying currency icons of one reward: up to kMaxGoods copies of the template leave `from`
// (canvas units) one after another, `stagger` seconds apart, and fly to the counter at
// `target`. The currency is paid already; this is only the show.
constexpr int kMaxGoods = 10;
constexpr float kGoodsStagger = 0.05f;

void GoodsBurst(engine::GameObject* prefab, engine::Vector3 from, engine::Vector2 target, int cnt,
                float stagger = kGoodsStagger);

// The same for a reward that stands in the world (a hole, a place at the counter): the icons
// live on the canvas, so the point is carried over to canvas units first.
void GoodsBurstFromWorld(engine::GameObject* prefab, engine::Vector3 from, engine::Vector2 target,
                         int cnt);

}  // namespace icefish
