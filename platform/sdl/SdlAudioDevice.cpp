/*
 * Turns clip recipes into samples in the mixer's output format and plays them on 32 channels, the
 * first four lent to sources for their own plays and the rest to one-shots. A play goes through
 * Chunk to Start at once, or sits in waiting_ until PrepareOne makes its clip. own_ and
 * channelSource_ record which source has which channel, so muting and forgetting can reach all its
 * sounds. Sources are held as bare pointers, so Forget has to be called before one is destroyed.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "platform/sdl/AlsaMessages.h"

namespace platform {

// SDL counts subsystem starts, so the one here is matched by a single quit, either on the mixer's
// failure or in the destructor.
std::unique_ptr<engine::AudioDevice> SdlAudioDevice::Open(const engine::Audio& audio,
                                                          engine::Log& log, bool synthesiseLater) {
    // What ALSA says while the device is probed goes to the log, not the terminal: without a
    // sound card the player reads the one warning below.
    AlsaMessages alsa;
    const auto logAlsa = [&] {
        for (const std::string& line : alsa.Take()) log.Debug(line);
    };
    const auto silent = [&](const std::string& reason) -> std::unique_ptr<engine::AudioDevice> {
        logAlsa();
        log.Warning("no sound device (" + reason + "); the game runs silently");
        return std::make_unique<engine::SilentAudioDevice>();
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
    if (Mix_OpenAudio(engine::Audio::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        // Copied before the shutdown, which may overwrite SDL's error text.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // its device threads end here, their lines kept
        return silent(reason);
    }
    logAlsa();
    // The constructor is private, so make_unique could not reach it; it queries the mixer and
    // therefore runs only once that is open.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(audio, log));
    device->synthesiseLater_ = synthesiseLater;
    if (!synthesiseLater) {
        while (device->PrepareOne()) {
        }
    }
    return device;
}

bool SdlAudioDevice::Ready(engine::AudioClipId clip) const {
    const auto index = static_cast<std::size_t>(clip);
    return index < chunks_.size() && chunks_[index] != nullptr;
}

bool SdlAudioDevice::PrepareOne() {
    if (allPrepared_) return false;
    if (!waiting_.empty()) {
        // A copy, because erase_if shifts the elements while next.clip is still being compared.
        // With A and C waiting for clip 5 and B for clip 7, one call makes clip 5, starts A and C
        // and leaves B. Plays whose clip could not be made are dropped too.
        const Waiting next = waiting_.front();
        Mix_Chunk* chunk = Chunk(next.clip);
        // Every play waiting for this clip starts now.
        std::erase_if(waiting_, [&](const Waiting& waiting) {
            if (waiting.clip != next.clip) return false;
            if (chunk != nullptr) Start(*waiting.source, chunk, waiting.loop);
            return true;
        });
        return true;
    }
    // Starts at 1 because Chunk refuses id 0. A clip that fails does not end the search; the call
    // goes on to the next one.
    for (engine::AudioClipId clip = 1; static_cast<std::size_t>(clip) < audio_.clipCount();
         ++clip) {
        if (!Ready(clip) && Chunk(clip) != nullptr) return true;
    }
    allPrepared_ = true;  // a clip that cannot be made is not tried again here
    return false;
}

SdlAudioDevice::SdlAudioDevice(const engine::Audio& audio, engine::Log& log)
    : audio_(audio), log_(log) {
    // The device may differ from what Open asked for, so Chunk converts to the values read here.
    Mix_QuerySpec(&frequency_, &format_, &outputChannels_);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kOwnChannels);
    channelSource_.assign(kChannels, nullptr);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Channels are halted first because they read the chunks' memory. Freeing a chunk leaves its
    // samples alone; samples_ releases those after this body.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk or makes it now. Null means an id out of range, an empty recipe or a
// failed conversion; the slot then stays null, so a later call tries again.
Mix_Chunk* SdlAudioDevice::Chunk(engine::AudioClipId clip) {
    if (clip <= 0 || static_cast<std::size_t>(clip) >= audio_.clipCount()) return nullptr;
    const auto index = static_cast<std::size_t>(clip);
    if (index < chunks_.size() && chunks_[index] != nullptr) return chunks_[index];
    if (chunks_.size() <= index) {
        chunks_.resize(index + 1, nullptr);
        // Growing the outer vector moves the inner ones but not their heap blocks, so existing
        // chunks still point at valid samples.
        samples_.resize(index + 1);
    }
    const engine::AudioClipRecipe& recipe = audio_.clip(clip);
    const std::vector<float> mono = recipe.synthesise ? recipe.synthesise() : std::vector<float>();
    if (mono.empty()) return nullptr;

    std::vector<Sint16> pcm(mono.size());
    std::transform(mono.begin(), mono.end(), pcm.begin(), [](float sample) {
        // Clamping would let NaN through, so non-finite samples become silence. Otherwise 0.5
        // gives 16384 and 1.5 is held to 32767.
        const float held = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        return static_cast<Sint16>(std::lround(held * 32767.0f));
    });
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, engine::Audio::kSampleRate, format_,
                          static_cast<Uint8>(outputChannels_), frequency_) < 0) {
        log_.Warning("cannot convert the sound \"" + recipe.name + "\": " + SDL_GetError());
        return nullptr;
    }
    const auto bytes = static_cast<int>(pcm.size() * sizeof(Sint16));
    std::vector<std::uint8_t>& buffer = samples_[index];
    // SDL converts in place and needs len_mult times the input as room: 1000 mono samples are 2000
    // bytes and become 4000 in 16-bit stereo at the same rate.
    buffer.assign(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(convert.len_mult), 0);
    std::memcpy(buffer.data(), pcm.data(), static_cast<std::size_t>(bytes));
    convert.len = bytes;
    convert.buf = buffer.data();
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
        log_.Warning("cannot convert the sound \"" + recipe.name + "\": " + SDL_GetError());
        return nullptr;
    }
    buffer.resize(static_cast<std::size_t>(convert.len_cvt));
    // The mixer keeps this pointer without copying, so the buffer must not be changed or resized
    // while the chunk exists.
    chunks_[index] = Mix_QuickLoad_RAW(buffer.data(), static_cast<Uint32>(buffer.size()));
    return chunks_[index];
}

// A source keeps its channel, even when stopped, until Forget. With four holders a fifth gets -1,
// and Start then plays nothing.
int SdlAudioDevice::OwnChannel(const engine::AudioSource& source) {
    if (auto found = own_.find(&source); found != own_.end()) return found->second;
    for (int channel = 0; channel < kOwnChannels; ++channel) {
        if (channelSource_[static_cast<std::size_t>(channel)] == nullptr) {
            own_.emplace(&source, channel);
            channelSource_[static_cast<std::size_t>(channel)] = &source;
            return channel;
        }
    }
    return -1;
}

int SdlAudioDevice::Volume(const engine::AudioSource& source) const {
    if (source.mute()) return 0;
    return static_cast<int>(std::lround(engine::Clamp01(source.volume) * MIX_MAX_VOLUME));
}

void SdlAudioDevice::Play(const engine::AudioSource& source, engine::AudioClipId clip, bool loop) {
    std::erase_if(waiting_, [&](const Waiting& waiting) { return waiting.source == &source; });
    if (synthesiseLater_ && !Ready(clip) && clip > 0 &&
        static_cast<std::size_t>(clip) < audio_.clipCount()) {
        // Halts the source's previous sound, which would otherwise play on until the new clip is
        // ready. The range test above keeps unknown ids out of the queue.
        Stop(source);
        waiting_.push_back({&source, clip, loop});
        return;
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk != nullptr) Start(source, chunk, loop);
}

void SdlAudioDevice::Start(const engine::AudioSource& source, Mix_Chunk* chunk, bool loop) {
    const int channel = OwnChannel(source);
    if (channel < 0) return;
    Mix_Volume(channel, Volume(source));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

// Makes the clip on the spot if needed, even when synthesis is deferred. When channels 4 to 31 are
// all busy the cue is dropped.
void SdlAudioDevice::PlayOneShot(const engine::AudioSource& source, engine::AudioClipId clip) {
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) return;
    // The volume is set before the cue starts, so a muted cue never makes a sound.
    for (int channel = kOwnChannels; channel < kChannels; ++channel) {
        if (Mix_Playing(channel) != 0) continue;
        channelSource_[static_cast<std::size_t>(channel)] = &source;
        Mix_Volume(channel, Volume(source));
        Mix_PlayChannel(channel, chunk, 0);
        return;
    }
}

void SdlAudioDevice::Stop(const engine::AudioSource& source) {
    std::erase_if(waiting_, [&](const Waiting& waiting) { return waiting.source == &source; });
    if (auto found = own_.find(&source); found != own_.end()) Mix_HaltChannel(found->second);
}

// Looks only at waiting plays and the source's own channel, so one-shots do not count.
bool SdlAudioDevice::IsPlaying(const engine::AudioSource& source) const {
    for (const Waiting& waiting : waiting_) {
        if (waiting.source == &source) return true;
    }
    const auto found = own_.find(&source);
    return found != own_.end() && Mix_Playing(found->second) != 0;
}

void SdlAudioDevice::SetMute(const engine::AudioSource& source, bool) {
    // The source already holds the new switch; what it plays now follows at once, and nothing
    // is stopped.
    const int volume = Volume(source);
    // A finished one-shot's channel may still name this source; changing its volume does not carry
    // over, as every start sets it anew.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelSource_[static_cast<std::size_t>(channel)] == &source)
            Mix_Volume(channel, volume);
    }
}

// Both records must be cleared: a stale own_ entry would hand this channel to a later source at
// the same address, and a stale channelSource_ entry would keep the slot taken.
void SdlAudioDevice::Forget(const engine::AudioSource& source) {
    std::erase_if(waiting_, [&](const Waiting& waiting) { return waiting.source == &source; });
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelSource_[static_cast<std::size_t>(channel)] == &source) {
            Mix_HaltChannel(channel);
            channelSource_[static_cast<std::size_t>(channel)] = nullptr;
        }
    }
    own_.erase(&source);
}

}  // namespace platform
