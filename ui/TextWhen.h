#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Text.h"

namespace icefish {

// Scene decoration: keeps a label saying what `text` gives, asked every frame (a button's
// caption that follows what its next press does). It sits on an object that stays active.
class TextWhen final : public engine::Script<TextWhen> {
public:
    engine::Text* label = nullptr;
    std::function<std::string()> text;

    void LateUpdate() override {
        if (label != nullptr && text) label->SetText(text());
    }
};

}  // namespace icefish
