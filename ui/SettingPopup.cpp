#include "ui/SettingPopup.h"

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

}  // namespace

void SettingPopup::Update() {
    if (VerText != nullptr) VerText->SetText("ver " + scene().application.version);
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) return;
    if (BGMBtnText != nullptr) BGMBtnText->SetText(sound->BgmAudioOn != 0 ? "ON" : "OFF");
    if (SOUNDBtnText != nullptr) SOUNDBtnText->SetText(sound->EffAudioOn != 0 ? "ON" : "OFF");
}

void SettingPopup::ClickSoundSetting(int input) {
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) return;
    if (input == 0) Toggle(sound->BgmAudioOn, SoundManager::kBgmKey);
    if (input == 1) Toggle(sound->EffAudioOn, SoundManager::kEffKey);
}

}  // namespace icefish
