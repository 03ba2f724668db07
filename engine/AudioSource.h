#pragma once

#include "engine/Audio.h"
#include "engine/Behaviour.h"

namespace engine {

// A place sound comes from: the music source or the effect source of the game.
class AudioSource final : public Widget<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = default;
    ~AudioSource() override;

    AudioClipId clip = 0;
    bool loop = false;
    float volume = 1.0f;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays a clip once, over anything the source is already playing.
    void PlayOneShot(AudioClipId oneShot);

    bool mute() const { return mute_; }
    void SetMute(bool mute);

private:
    bool mute_ = false;
};

}  // namespace engine
