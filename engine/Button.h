#pragma once

#include <functional>

#include "engine/Behaviour.h"

namespace engine {

// A tappable control. Its hit area is the RectSize of its object. While not interactable it
// ignores taps and the platform draws it greyed.
class Button final : public Widget<Button> {
public:
    bool interactable = true;
    std::function<void()> onClick;

    // What a tap does: calls onClick when the control is shown and interactable.
    // Returns whether it did.
    bool Click();
};

}  // namespace engine
