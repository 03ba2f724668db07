/*
 * Takes a fish through its states: the first Update starts the jump into the pile, and MoveFish
 * replaces that with the flight after which the fish is destroyed.
 */
#include "fishing/Fish.h"

#include "engine/Scene.h"

namespace icefish {

void Fish::Update() {
    if (sts != 0) return;
    sts = 1;
    // The callback holds a handle instead of this, so it does nothing if the fish is gone by then.
    engine::Handle<Fish> self(this);
    jumpTween_ =
        scene()
            .tweens.Jump(gameObject(), {FishBoxPos.x, FishBoxPos.y, 0.0f}, 1.0f, 1, kJumpSeconds)
            .OnComplete([self] {
                if (Fish* fish = self.get()) fish->EndFunc();
            })
            .id();
}

void Fish::MoveFish() {
    // Also keeps Update from starting a jump when the fish is collected before its first frame.
    sts = 2;
    // A fish collected while it still jumps in leaves from where it is.
    scene().tweens.Kill(jumpTween_);
    engine::Handle<Fish> self(this);
    scene()
        .tweens.Move(gameObject(), {GetTargetTran.x, GetTargetTran.y, 0.0f}, kFlySeconds)
        .SetDelay(delTime)
        .OnComplete([self] {
            if (Fish* fish = self.get()) fish->EndFunc2();
        });
}

void Fish::EndFunc() {
    sts = 1;
}

void Fish::EndFunc2() {
    scene().Destroy(gameObject());
}

}  // namespace icefish
