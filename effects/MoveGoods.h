#pragma once

#include "engine/Behaviour.h"
#include "engine/Easing.h"
#include "engine/Math.h"

namespace icefish {

// A flying currency icon: once placed by its spawner it flies to its counter and goes away.
class MoveGoods final : public engine::Script<MoveGoods> {
public:
    engine::Vector2 GetTargetTran;
    float delay = 0.0f;
    float speed = 0.5f;
    engine::Ease myEase = engine::kDefaultEase;
    bool sts = false;

    void Update() override;
    void Moving();
    void EndFunc();
};

}  // namespace icefish
