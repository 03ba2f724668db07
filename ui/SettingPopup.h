#pragma once

#include "engine/Behaviour.h"
#include "engine/Text.h"

namespace icefish {

// The settings popup: the music and effects switches and the version line.
class SettingPopup final : public engine::Script<SettingPopup> {
public:
    engine::Text* BGMBtnText = nullptr;
    engine::Text* SOUNDBtnText = nullptr;
    engine::Text* VerText = nullptr;

    void Update() override;
    void ClickSoundSetting(int input);
};

}  // namespace icefish
