/*
 * Runs the sound switches and carries a save out and in through the clipboard. A copy first saves
 * the game, then wraps the text read back from the file. A paste goes through PasteSave, which
 * checks the text and keeps it in pasted_, and then ConfirmPaste, which backs up the current save,
 * writes the new one and loads it, or CancelPaste, which drops it. Clipboard answers may come
 * late, so their callbacks hold a handle to the popup instead of a bare pointer.
 */
#include "ui/SettingPopup.h"

#include <fmt/format.h>
#include <gmpxx.h>

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/SaveCopy.h"
#include "core/SaveStore.h"
#include "engine/Files.h"
#include "engine/Handle.h"
#include "engine/Scene.h"

namespace icefish {
namespace {

// A switch holding anything but 0 or 1 is left as it is, and counts as on.
void Toggle(int& value, const char* key) {
    if (value == 0) {
        value = 1;
    } else if (value == 1) {
        value = 0;
    }
    engine::Scene::Current()->settings.SetInt(key, value);
}

}  // namespace

void SettingPopup::Update() {
    if (VerText != nullptr) VerText->SetText("ver " + scene().application.version);
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) return;
    // Asked every frame, so ClickSoundSetting need not touch the labels.
    if (BGMBtnText != nullptr) BGMBtnText->SetText(sound->MusicOn() ? "ON" : "OFF");
    if (SOUNDBtnText != nullptr) SOUNDBtnText->SetText(sound->EffectsOn() ? "ON" : "OFF");
}

// Input 0 is the music and 1 the effects; other values change nothing.
void SettingPopup::ClickSoundSetting(int input) {
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) return;
    if (input == 0) Toggle(sound->BgmAudioOn, SoundManager::kBgmKey);
    if (input == 1) Toggle(sound->EffAudioOn, SoundManager::kEffKey);
}

void SettingPopup::ClickCopySave() {
    GameManager* gm = GameManager::Instance();
    SaveStore* store = gm != nullptr ? gm->saveStore() : nullptr;
    if (store == nullptr) return;
    gm->SavePlayerDataToJson();  // the copy is this very moment
    const auto text = engine::ReadOwnFile(store->path());
    if (!text) {
        if (SaveText != nullptr) SaveText->SetText("The save could not be read.");
        return;
    }
    const engine::Handle<SettingPopup> self(this);
    scene().clipboard.SetText(SaveCopy::Wrap(*text), [self](bool copied) {
        if (!self || self->SaveText == nullptr) return;  // a browser may answer after it went
        self->SaveText->SetText(copied ? "Save copied." : "The clipboard refused the save.");
    });
}

void SettingPopup::ClickPasteSave() {
    const engine::Handle<SettingPopup> self(this);
    // A clipboard that gives no text is treated as an empty paste and takes the same checks as any
    // other.
    scene().clipboard.RequestText([self](std::optional<std::string> text) {
        // A browser may answer after the popup has gone.
        if (self) self->PasteSave(text.value_or(""));
    });
}

void SettingPopup::Say(const std::string& line) {
    if (SaveText != nullptr) SaveText->SetText(line);
}

std::string SettingPopup::Summary(const PlayerData& record) {
    const GameManager* gm = GameManager::Instance();
    mpz_class gold;
    // set_str returns nonzero for text that is not a whole decimal number; the summary then counts
    // the gold as 0.
    if (gold.set_str(record.gold, 10) != 0) gold = 0;
    const std::string goldText = gm != nullptr ? gm->GetCoinText(gold) : record.gold;
    // Seconds, rounded down to whole minutes; a clock beyond any play is shown at its cap.
    const double seconds = std::isfinite(record.playTime)
                               ? std::clamp(static_cast<double>(record.playTime), 0.0, 3.6e9)
                               : 0.0;
    const auto minutes = static_cast<long long>(seconds / 60.0);
    // 3599 seconds give 59 minutes, shown as "59 min"; 3725 give 62, shown as "1 h 02 min".
    const std::string played = minutes < 60
                                   ? fmt::format("{} min", minutes)
                                   : fmt::format("{} h {:02} min", minutes / 60, minutes % 60);
    return fmt::format("Level {}, {} gold, {} played", record.userLevel, goldText, played);
}

void SettingPopup::PasteSave(const std::string& pasted) {
    GameManager* gm = GameManager::Instance();
    SaveStore* store = gm != nullptr ? gm->saveStore() : nullptr;
    if (store == nullptr) return;
    std::string text;
    if (const auto refused = SaveCopy::Unwrap(pasted, text)) {
        Say(*refused);
        return;
    }
    // Decoded into a record of its own, so a refused save never touches the running game.
    PlayerData record = GameManager::NewGameRecord();
    if (const auto why = SaveCodec::Decode(text, record)) {
        Say("That is not a save: " + *why);
        return;
    }
    // Nothing changes before the player has seen what would replace what.
    pasted_ = text;
    PlayerData current = GameManager::NewGameRecord();
    // Taken from the running game, not the file, so the player compares the paste with the game as
    // it stands now.
    gm->CopyToRecord(current);
    if (CurrentGameText != nullptr) CurrentGameText->SetText(Summary(current));
    if (PastedGameText != nullptr) PastedGameText->SetText(Summary(record));
    if (PasteConfirmObj != nullptr) {
        PasteConfirmObj->SetActive(true);
    } else {
        // With no question to show, the checked save is loaded at once.
        ConfirmPaste();
    }
}

void SettingPopup::ConfirmPaste() {
    if (PasteConfirmObj != nullptr) PasteConfirmObj->SetActive(false);
    const std::string text = std::move(pasted_);
    // A moved-from string has no promised content, so it is cleared explicitly; a second confirm
    // then finds nothing waiting and stops.
    pasted_.clear();
    GameManager* gm = GameManager::Instance();
    SaveStore* store = gm != nullptr ? gm->saveStore() : nullptr;
    if (store == nullptr || text.empty()) return;
    // Brings the file up to this moment, so that the backup taken from it holds the latest
    // progress.
    gm->SavePlayerDataToJson();
    const auto current = engine::ReadOwnFile(store->path());
    // The backup must come before WriteText replaces the file; if it cannot be kept, the file
    // stays as it is. When the file cannot be read, there is no text to keep and the load goes on.
    if (current && !store->backups().Keep(*current)) {
        Say("The current save could not be kept; nothing was loaded.");
        return;
    }
    if (!store->WriteText(text)) {
        Say("The save could not be written; nothing was loaded.");
        return;
    }
    // Reached only once the new text is written, so a failed write leaves the running game in
    // place.
    gm->LoadPlayerDataToJson();
    Say("Save loaded.");
}

void SettingPopup::CancelPaste() {
    if (PasteConfirmObj != nullptr) PasteConfirmObj->SetActive(false);
    // Dropping the text means a later ConfirmPaste has nothing to load.
    pasted_.clear();
    Say("Nothing was changed.");
}

}  // namespace icefish
