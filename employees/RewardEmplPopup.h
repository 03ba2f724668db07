#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace icefish {

// Greets a new employee. Its close button comes only after a moment, so the greeting is seen.
class RewardEmplPopup final : public engine::Script<RewardEmplPopup> {
public:
    static constexpr float kCloseDelaySeconds = 1.5f;

    int emplNum = 0;
    engine::Image* EmplImage = nullptr;
    engine::Text* EmplNameText = nullptr;
    engine::GameObject* CloseBtn = nullptr;

    void InitPopup(int num);
    void ShowCloseBtn();
    void ClosePopup();
};

}  // namespace icefish
