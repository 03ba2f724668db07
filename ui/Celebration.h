#pragma once

#include <functional>
#include <string>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace icefish {

// A callout that pops up over the screen when something worth celebrating has happened: a
// level, a new hole, a prize, a mini game's result. `news` is polled every frame, as every
// screen polls GameManager, and gives the text to show, or "" when nothing new happened; the
// callout pops in, stays a moment and goes. It sits on an object that stays active. News that
// a tap made and sounded for already (a level-up in the staff menu) pops up without a second
// cue.
class Celebration final : public engine::Script<Celebration> {
public:
    static constexpr float kShowSeconds = 1.8f;
    static constexpr float kPopSeconds = 0.25f;

    std::function<std::string()> news;
    engine::GameObject* callout = nullptr;  // hidden between celebrations
    engine::Text* label = nullptr;
    engine::AudioClipId cue = 0;  // played on the effects source as it pops, 0 for none
    // The cue of the news just given, where it depends on the news (0 for none); else `cue`.
    std::function<engine::AudioClipId()> cueOf;

    void Start() override;
    void LateUpdate() override;

    bool showing() const { return shownFor_ >= 0.0f; }

private:
    float shownFor_ = -1.0f;
};

}  // namespace icefish
