/*
 * Forwards a source's playback to the audio device of its scene, with the source itself as the
 * key.
 */
#include "engine/AudioSource.h"

#include "engine/Scene.h"

namespace engine {

AudioSource::~AudioSource() {
    // A device may hold this source's address, as the silent one does, so it must drop it before
    // the object goes. An unattached source has no scene to ask.
    if (attached()) scene().audio.device().Forget(*this);
}

void AudioSource::Play() {
    scene().audio.device().Play(*this, clip, loop);
}

void AudioSource::Stop() {
    scene().audio.device().Stop(*this);
}

bool AudioSource::isPlaying() const {
    return scene().audio.device().IsPlaying(*this);
}

void AudioSource::PlayOneShot(AudioClipId oneShot) {
    scene().audio.RecordOneShot(oneShot, mute_);
    scene().audio.device().PlayOneShot(*this, oneShot);
}

void AudioSource::SetMute(bool mute) {
    // The device hears of a change only.
    if (mute == mute_) return;
    mute_ = mute;
    scene().audio.device().SetMute(*this, mute);
}

}  // namespace engine
