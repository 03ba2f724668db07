#include "engine/Button.h"

#include "engine/GameObject.h"

namespace engine {

bool Button::Click() {
    if (!interactable || !gameObject().activeInHierarchy() || !onClick) return false;
    // The callback may replace this button's onClick, so it runs from a copy.
    const auto callback = onClick;
    callback();
    return true;
}

}  // namespace engine
