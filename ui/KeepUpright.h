#pragma once

#include "engine/Behaviour.h"

namespace icefish {

// Keeps its object upright while what holds it turns: the figures on the prize wheel stay
// readable wherever the wheel stops.
class KeepUpright final : public engine::Script<KeepUpright> {
public:
    void LateUpdate() override;
};

}  // namespace icefish
