#include "ui/SettingPopup.h"

#include "core/GameManager.h"
#include "core/SaveStore.h"
#include "engine/Files.h"
#include "engine/Handle.h"
#include "engine/Scene.h"
#include "ui/SoundManager.h"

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

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void SettingPopup::Update() {
    if (VerText != nullptr) VerText->SetText("ver " + scene().application.version);
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) return;
    if (BGMBtnText != nullptr) BGMBtnText->SetText(sound->MusicOn() ? "ON" : "OFF");
    if (SOUNDBtnText != nullptr) SOUNDBtnText->SetText(sound->EffectsOn() ? "ON" : "OFF");
}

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
    const auto text = engine::ReadFile(store->path());
    if (!text) {
        if (SaveText != nullptr) SaveText->SetText("The save could not be read.");
        return;
    }
    scene().clipboard.SetText(*text);
    if (SaveText != nullptr) SaveText->SetText("Save copied.");
}

void SettingPopup::ClickPasteSave() {
    const engine::Handle<SettingPopup> self(this);
    scene().clipboard.RequestText([self](std::optional<std::string> text) {
        // A browser may answer after the popup has gone.
        if (self) self->PasteSave(text.value_or(""));
    });
}

void SettingPopup::PasteSave(const std::string& pasted) {
    const auto say = [this](const std::string& line) {
        if (SaveText != nullptr) SaveText->SetText(line);
    };
    GameManager* gm = GameManager::Instance();
    SaveStore* store = gm != nullptr ? gm->saveStore() : nullptr;
    if (store == nullptr) return;
    const std::string text = pasted.size() <= kMaxPastedText ? Trimmed(pasted) : std::string();
    if (text.empty()) {
        say("There is no save on the clipboard.");
        return;
    }
    PlayerData record = GameManager::NewGameRecord();
    if (const auto why = SaveCodec::Decode(text, record)) {
        say("That is not a save: " + *why);
        return;
    }
    gm->SavePlayerDataToJson();
    const auto current = engine::ReadFile(store->path());
    if (current && !store->backups().Keep(*current)) {
        say("The current save could not be kept; nothing was loaded.");
        return;
    }
    if (!store->WriteText(text)) {
        say("The save could not be written; nothing was loaded.");
        return;
    }
    gm->LoadPlayerDataToJson();
    say("Save loaded.");
}

}  // namespace icefish
