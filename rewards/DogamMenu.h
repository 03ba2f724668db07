#pragma once

#include <vector>

#include "engine/Behaviour.h"

namespace icefish {

class FishDogamBox;

// The fish book: one entry per real fish kind, in display order.
class DogamMenu final : public engine::Script<DogamMenu> {
public:
    std::vector<FishDogamBox*> fishDogamBox;

    void Start() override;
};

}  // namespace icefish
