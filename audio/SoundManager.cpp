/*
 * Drives a music source and an effects source under two switches loaded from the settings in
 * Start; Update applies the switches as mutes every frame and restarts music that has stopped.
 */
#include "audio/SoundManager.h"

#include "engine/Scene.h"

namespace icefish {

void SoundManager::Awake() {
    KeepAlive(*this);
}

void SoundManager::Start() {
    engine::Settings& settings = scene().settings;
    BgmAudioOn = settings.GetInt(kBgmKey, 1);
    EffAudioOn = settings.GetInt(kEffKey, 1);
    // Writing back stores the default of 1 when the key was missing.
    settings.SetInt(kBgmKey, BgmAudioOn);
    settings.SetInt(kEffKey, EffAudioOn);
    PlayMainBgm();
}

void SoundManager::Update() {
    PlayMainBgm();
    if (asBGM != nullptr) asBGM->SetMute(!MusicOn());
    if (asEffect != nullptr) asEffect->SetMute(!EffectsOn());
}

void SoundManager::PlayMainBgm() {
    if (asBGM != nullptr && !asBGM->isPlaying()) asBGM->Play();
}

void SoundManager::EffReward() {
    PlayCue(effReward);
}
void SoundManager::EffError() {
    PlayCue(effError);
}
void SoundManager::EffBtnClick() {
    PlayCue(effBtnClick);
}
void SoundManager::EffSell() {
    PlayCue(effSell);
}

void SoundManager::PlayCue(engine::AudioClipId clip) {
    if (asEffect != nullptr) asEffect->PlayOneShot(clip);
    // Noted even when the effects are muted or there is no source.
    playedInFrame_[clip] = scene().time.frameCount;
}

bool SoundManager::PlayedLately(engine::AudioClipId clip) const {
    // A cue played at frame 100 counts in frames 100 and 101, not in 102.
    const auto played = playedInFrame_.find(clip);
    // A tap between frames plays with the count of the frame before.
    return played != playedInFrame_.end() && played->second >= scene().time.frameCount - 1;
}

}  // namespace icefish
