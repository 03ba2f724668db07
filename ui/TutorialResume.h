#pragma once

#include <array>
#include <functional>

#include "engine/Behaviour.h"

namespace icefish {

// Which menu or popup is open is not saved, but some tutorial steps have their control inside
// one (a storage box, the hire button, the employee choice). On the first frame of a run that
// resumes such a step, this opens what the step needs, as the steps before it had left it.
class TutorialResume final : public engine::Script<TutorialResume> {
public:
    // What to open at each step 0..10; empty where the step needs nothing open.
    std::array<std::function<void()>, 11> openFor;

    void Update() override;

private:
    bool done_ = false;
};

}  // namespace icefish
