/*
 * Spawns a reward's icons as copies of a template and staggers their start.
 */
#include "rewards/GoodsBurst.h"

#include <algorithm>

#include "engine/Scene.h"
#include "fishing/MoveGoods.h"

namespace icefish {

void GoodsBurst(engine::GameObject* prefab, engine::Vector3 from, engine::Vector2 target, int cnt) {
    if (prefab == nullptr) return;
    // A count of zero or less spawns nothing, and 25 still gives ten copies, the last delayed 0.45
    // s.
    for (int j = 0; j < std::min(cnt, 10); ++j) {
        engine::GameObject& copy = prefab->scene().Instantiate(*prefab, prefab->parent());
        copy.SetActive(true);
        copy.transform().SetPosition({from.x, from.y, 0.0f});
        if (MoveGoods* goods = copy.GetComponent<MoveGoods>()) {
            goods->GetTargetTran = target;
            goods->delay = 0.05f * static_cast<float>(j);
        }
    }
}

}  // namespace icefish
