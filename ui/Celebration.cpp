/*
 * Polls for news each frame and runs one timer, which is negative while nothing is showing. Fresh
 * text fills the callout, is announced and restarts the timer, even during an earlier celebration.
 * The news function must therefore give each text once, or the callout would never time out.
 */
#include "ui/Celebration.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "engine/Scene.h"

namespace icefish {

void Celebration::Start() {
    if (callout != nullptr) callout->SetActive(false);
}

void Celebration::LateUpdate() {
    const std::string text = news ? news() : std::string();
    if (!text.empty()) {
        if (label != nullptr) label->SetText(text);
        if (callout != nullptr) callout->SetActive(true);
        scene().announcer.Say(text);
        shownFor_ = 0.0f;
        SoundManager* sound = SoundManager::Instance();
        const engine::AudioClipId clip = cueOf ? cueOf() : cue;
        if (clip != 0 && sound != nullptr && !sound->PlayedLately(clip)) sound->PlayCue(clip);
    } else if (shownFor_ >= 0.0f) {
        shownFor_ += scene().time.deltaTime;
    }
    if (callout == nullptr || shownFor_ < 0.0f) return;
    if (shownFor_ >= kShowSeconds) {
        callout->SetActive(false);
        shownFor_ = -1.0f;
        return;
    }
    // It springs up a little past its size and settles; its text grows with it.
    const float t = std::min(shownFor_ / kPopSeconds, 1.0f);
    // Scale runs from 0.5 at t 0 through 0.825 at t 0.5 to 1 at t 1, meeting the fixed size
    // without a jump.
    const float scale = t < 1.0f ? 0.5f + 0.7f * t - 0.2f * t * t * t : 1.0f;
    callout->transform().localScale = {scale, scale};
}

}  // namespace icefish
