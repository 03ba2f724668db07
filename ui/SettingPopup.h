#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Text.h"

namespace icefish {

// The settings popup: the music and effects switches, the save's copy and paste through the
// clipboard (to carry a game between devices), and the version line.
class SettingPopup final : public engine::Script<SettingPopup> {
public:
    // A pasted text longer than this is no save.
    static constexpr std::size_t kMaxPastedText = 1u << 20;

    engine::Text* BGMBtnText = nullptr;
    engine::Text* SOUNDBtnText = nullptr;
    engine::Text* VerText = nullptr;
    engine::Text* SaveText = nullptr;  // what the last copy or paste did

    void Update() override;
    void ClickSoundSetting(int input);
    // Puts the save's text (Base64, as in the file) on the clipboard.
    void ClickCopySave();
    // Loads the save on the clipboard after the full check a file gets; the current save is
    // kept as a backup first. Anything else leaves the game as it is.
    void ClickPasteSave();
    void PasteSave(const std::string& text);
};

}  // namespace icefish
