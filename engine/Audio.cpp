/*
 * Holds the clip recipes, the output device and the record of cues, along with the silent device
 * used when no other is set. A clip's id is its index in the recipe list.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Audio::Audio() : device_(std::make_unique<SilentAudioDevice>()) {
    // Takes index 0, which means no clip, so the first clip added gets id 1.
    clips_.push_back({"none", {}});
}

AudioClipId Audio::AddClip(AudioClipRecipe recipe) {
    clips_.push_back(std::move(recipe));
    return static_cast<AudioClipId>(clips_.size() - 1);
}

AudioClipId Audio::FindClip(std::string_view name) const {
    // Starts past the placeholder, so "none" is not found by that entry. Of two clips with one
    // name the earlier wins.
    for (std::size_t i = 1; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return static_cast<AudioClipId>(i);
    }
    return 0;
}

const AudioClipRecipe& Audio::clip(AudioClipId id) const {
    // Id 0 passes and returns the placeholder, whose synthesise is empty and must not be called.
    if (id < 0 || static_cast<std::size_t>(id) >= clips_.size()) {
        throw std::out_of_range("no audio clip " + std::to_string(id));
    }
    return clips_[static_cast<std::size_t>(id)];
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    // A null device becomes the silent one, so device() has an object to return.
    device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

int Audio::CountPlayed(AudioClipId clip, bool includeMuted) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(), [&](const Played& p) {
        return p.clip == clip && (includeMuted || !p.muted);
    }));
}

void SilentAudioDevice::Play(const AudioSource& source, AudioClipId, bool loop) {
    // A clip that is not looped ends at once on a silent output.
    if (loop && !IsPlaying(source)) playing_.push_back(&source);
}

void SilentAudioDevice::Stop(const AudioSource& source) {
    // Play adds a source only if it is not listed, and stopping one that is not listed does
    // nothing.
    playing_.erase(std::remove(playing_.begin(), playing_.end(), &source), playing_.end());
}

bool SilentAudioDevice::IsPlaying(const AudioSource& source) const {
    return std::find(playing_.begin(), playing_.end(), &source) != playing_.end();
}

}  // namespace engine
