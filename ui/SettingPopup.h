#pragma once

#include <string>

#include "core/PlayerData.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace icefish {

// The settings popup: the music and effects switches, the save's copy and paste through the
// clipboard (to carry a game between devices), and the version line.
class SettingPopup final : public engine::Script<SettingPopup> {
public:
    engine::Text* BGMBtnText = nullptr;
    engine::Text* SOUNDBtnText = nullptr;
    engine::Text* VerText = nullptr;
    engine::Text* SaveText = nullptr;  // what the last copy or paste did
    // The question before a pasted save replaces the game: what each of the two holds.
    engine::GameObject* PasteConfirmObj = nullptr;
    engine::Text* CurrentGameText = nullptr;
    engine::Text* PastedGameText = nullptr;

    void Update() override;
    void ClickSoundSetting(int input);
    // Puts the save on the clipboard: the file's text with its checksum (see SaveCopy). Says
    // "Save copied." only once the clipboard has taken it.
    void ClickCopySave();
    // Reads the save on the clipboard and gives it its checksum's check (see SaveCopy) and the
    // full check a file gets; a valid one is shown beside the current game, to be confirmed.
    // Anything else leaves the game as it is.
    void ClickPasteSave();
    void PasteSave(const std::string& text);
    // Loads the save the player confirmed, keeping the current one as a backup first; or keeps
    // the current game.
    void ConfirmPaste();
    void CancelPaste();

    // What a game holds, in one line: its level, its gold and its time played.
    static std::string Summary(const PlayerData& record);

private:
    void Say(const std::string& line);

    std::string pasted_;  // the checked save that waits for the player's answer
};

}  // namespace icefish
