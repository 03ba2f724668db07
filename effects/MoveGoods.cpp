/*
 * Starts one tween on the first Update, after the spawner has set target and delay; its completion
 * destroys the icon.
 */
#include "effects/MoveGoods.h"

#include "engine/Scene.h"

namespace icefish {

void MoveGoods::Update() {
    if (sts) return;
    sts = true;
    Moving();
}

void MoveGoods::Moving() {
    // A handle, because the icon may be destroyed before the tween completes.
    engine::Handle<MoveGoods> self(this);
    scene()
        .tweens.Move(gameObject(), {GetTargetTran.x, GetTargetTran.y, 0.0f}, speed)
        .SetDelay(delay)
        .SetEase(myEase)
        .OnComplete([self] {
            if (MoveGoods* goods = self.get()) goods->EndFunc();
        });
}

void MoveGoods::EndFunc() {
    scene().Destroy(gameObject());
}

}  // namespace icefish
