#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Text.h"

namespace icefish {

// The screens' frame steps show, hide and label the objects the scene wired to them; a
// reference a scene left unset (a test's bare scene) is simply skipped.
inline void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

inline void SetText(engine::Text* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace icefish
