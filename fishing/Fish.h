#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace icefish {

class FishPoint;

// One fish of a hole's pile: it jumps from the hole into its place when caught, and flies off
// when the pile is collected.
class Fish final : public engine::Script<Fish> {
public:
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kFlySeconds = 1.0f;

    FishPoint* fishPoint = nullptr;
    int fishNum = 0;
    int holeNum = 0;
    engine::Vector2 FishBoxPos;
    engine::Vector2 GetTargetTran;
    // 0 just created, 1 jumping in or lying in the pile, 2 flying away.
    int sts = 0;
    float delTime = 0.0f;

    void Update() override;
    void MoveFish();
    void EndFunc();
    void EndFunc2();

private:
    std::uint64_t jumpTween_ = 0;
};

}  // namespace icefish
