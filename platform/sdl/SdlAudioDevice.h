#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace engine {
class Log;
}

namespace platform {

// Sound through SDL_mixer. Every clip is synthesised once into a chunk; a source that plays
// (the music) has a channel of its own, one-shots take any free channel and overlap.
//
// Clips are synthesised when the device opens, or, when asked, one per PrepareOne call between
// frames, so that the first frame does not wait for the music: a source asked to play a clip
// not made yet counts as playing and starts once the clip is ready.
class SdlAudioDevice final : public engine::AudioDevice {
public:
    // The mixer's output for the scene's clips, or a silent output (said once in the log) on a
    // machine without a sound device.
    static std::unique_ptr<engine::AudioDevice> Open(const engine::Audio& audio, engine::Log& log,
                                                     bool synthesiseLater = false);
    ~SdlAudioDevice() override;

    // Synthesises the next clip not made yet, waiting plays first; false once all are made.
    bool PrepareOne();

    void Play(const engine::AudioSource& source, engine::AudioClipId clip, bool loop) override;
    void PlayOneShot(const engine::AudioSource& source, engine::AudioClipId clip) override;
    void Stop(const engine::AudioSource& source) override;
    bool IsPlaying(const engine::AudioSource& source) const override;
    void SetMute(const engine::AudioSource& source, bool) override;
    void Forget(const engine::AudioSource& source) override;

private:
    static constexpr int kChannels = 32;
    static constexpr int kOwnChannels = 4;  // held back for sources that play on their own

    SdlAudioDevice(const engine::Audio& audio, engine::Log& log);
    Mix_Chunk* Chunk(engine::AudioClipId clip);
    bool Ready(engine::AudioClipId clip) const;
    void Start(const engine::AudioSource& source, Mix_Chunk* chunk, bool loop);
    int OwnChannel(const engine::AudioSource& source);
    int Volume(const engine::AudioSource& source) const;

    const engine::Audio& audio_;
    engine::Log& log_;
    std::vector<Mix_Chunk*> chunks_;                  // by clip id
    std::vector<std::vector<std::uint8_t>> samples_;  // the chunks point into these
    std::unordered_map<const engine::AudioSource*, int> own_;
    std::vector<const engine::AudioSource*> channelSource_;  // who plays on each channel
    struct Waiting {
        const engine::AudioSource* source;
        engine::AudioClipId clip;
        bool loop;
    };
    std::vector<Waiting> waiting_;  // plays of clips not made yet
    bool synthesiseLater_ = false;
    bool allPrepared_ = false;
    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int outputChannels_ = 0;
};

}  // namespace platform
