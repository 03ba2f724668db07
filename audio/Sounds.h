#pragma once

namespace engine {
class Audio;
}

namespace icefish {

// Registers the music "bgmMain" and the cues "effBtnClick", "effError", "effReward" and
// "effSell". Every clip is synthesised by code on first use; there are no sound files.
void RegisterSounds(engine::Audio& audio);

}  // namespace icefish
