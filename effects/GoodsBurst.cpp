/*
 * Clones a template icon into a staggered burst; each clone's MoveGoods then flies it using the
 * target and delay set here, and the world variant only converts its start point first.
 */
#include "effects/GoodsBurst.h"

#include <algorithm>

#include "effects/MoveGoods.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Scene.h"

namespace icefish {

void GoodsBurst(engine::GameObject* prefab, engine::Vector3 from, engine::Vector2 target, int cnt,
                float stagger) {
    if (prefab == nullptr) return;
    // A cnt of zero or less spawns nothing, and 25 spawns 10.
    for (int j = 0; j < std::min(cnt, kMaxGoods); ++j) {
        engine::GameObject& copy = prefab->scene().Instantiate(*prefab, prefab->parent());
        copy.SetActive(true);
        copy.transform().SetPosition({from.x, from.y, 0.0f});
        if (MoveGoods* goods = copy.GetComponent<MoveGoods>()) {
            goods->GetTargetTran = target;
            // At the default stagger copy 0 waits 0 s and copy 9 waits 0.45 s.
            goods->delay = stagger * static_cast<float>(j);
        }
    }
}

void GoodsBurstFromWorld(engine::GameObject* prefab, engine::Vector3 from, engine::Vector2 target,
                         int cnt) {
    if (prefab == nullptr) return;
    if (const engine::Camera* camera = prefab->scene().mainCamera()) {
        const engine::Vector2 onCanvas = engine::Canvas::ScreenToCanvas(
            *camera, camera->WorldToScreenPoint({from.x, from.y, 0.0f}));
        from = {onCanvas.x, onCanvas.y, 0.0f};
    }
    GoodsBurst(prefab, from, target, cnt);
}

}  // namespace icefish
