#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace icefish {

// Shows the holes that are for sale or open, and offers the next hole once one is opened.
class HoleManager final : public engine::Script<HoleManager> {
public:
    std::array<engine::GameObject*, 10> HoleObj{};

    void Update() override;
    void CheckHole();
};

}  // namespace icefish
