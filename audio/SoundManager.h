#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Singleton.h"

namespace icefish {

// The music and the four cues, with the two switches the player keeps in the settings.
class SoundManager final : public engine::Script<SoundManager>,
                           public engine::Singleton<SoundManager> {
public:
    static constexpr const char* kBgmKey = "BgmAudioOn";
    static constexpr const char* kEffKey = "EffAudioOn";

    engine::AudioSource* asBGM = nullptr;
    engine::AudioClipId bgmMain = 0;
    engine::AudioSource* asEffect = nullptr;
    engine::AudioClipId effBtnClick = 0;
    engine::AudioClipId effError = 0;
    engine::AudioClipId effReward = 0;
    engine::AudioClipId effSell = 0;
    int BgmAudioOn = 1;
    int EffAudioOn = 1;

    // Whether each switch is on: anything but 0 counts as on.
    bool MusicOn() const { return BgmAudioOn != 0; }
    bool EffectsOn() const { return EffAudioOn != 0; }

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayMainBgm();
    void EffReward();
    void EffError();
    void EffBtnClick();
    void EffSell();
    // Plays any cue on the effects source, under the effects switch like the four above.
    void PlayCue(engine::AudioClipId clip);
    // Whether the cue was played in this frame or since the last one (by a tap between them).
    bool PlayedLately(engine::AudioClipId clip) const;

private:
    std::unordered_map<engine::AudioClipId, std::int64_t> playedInFrame_;
};

}  // namespace icefish
