#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioSource;

// A clip is synthesised on demand from its recipe: mono samples at kSampleRate.
using AudioClipId = std::int32_t;  // 0 = no clip

struct AudioClipRecipe {
    std::string name;
    std::function<std::vector<float>()> synthesise;
};

// Plays sources on a real or a silent output; the platform supplies it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(const AudioSource& source, AudioClipId clip, bool loop) = 0;
    virtual void PlayOneShot(const AudioSource& source, AudioClipId clip) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    // Muting silences what the source is playing now and all it plays later.
    virtual void SetMute(const AudioSource& source, bool mute) = 0;
    // The source is going away.
    virtual void Forget(const AudioSource& source) = 0;
};

// The audio service of a scene: the clip recipes, the output, and a record of the one-shot cues
// played so far (tests read it; a muted cue still counts, flagged as muted).
class Audio {
public:
    static constexpr int kSampleRate = 44100;

    struct Played {
        AudioClipId clip;
        bool muted;
    };

    Audio();

    AudioClipId AddClip(AudioClipRecipe recipe);
    AudioClipId FindClip(std::string_view name) const;
    const AudioClipRecipe& clip(AudioClipId id) const;
    std::size_t clipCount() const { return clips_.size(); }

    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

    void RecordOneShot(AudioClipId clip, bool muted) { played_.push_back({clip, muted}); }
    const std::vector<Played>& played() const { return played_; }
    int CountPlayed(AudioClipId clip, bool includeMuted = false) const;
    void ClearPlayed() { played_.clear(); }

private:
    std::vector<AudioClipRecipe> clips_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Played> played_;
};

// The output of a scene without sound: keeps only what is playing.
class SilentAudioDevice final : public AudioDevice {
public:
    void Play(const AudioSource& source, AudioClipId clip, bool loop) override;
    void PlayOneShot(const AudioSource&, AudioClipId) override {}
    void Stop(const AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void SetMute(const AudioSource&, bool) override {}
    void Forget(const AudioSource& source) override { Stop(source); }

private:
    std::vector<const AudioSource*> playing_;
};

}  // namespace engine
