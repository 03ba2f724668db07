#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/SpriteLibrary.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace icefish {

// Shows a control grey while `shownOn` says no, the look of a switched-off button, without
// switching it off: a price button whose price cannot be paid still takes taps and still gets
// its refusal message, and a switch that is off can still be turned on. The condition is
// polled every frame, like every other screen.
class GreyLook final : public engine::Script<GreyLook> {
public:
    std::function<bool()> shownOn;
    // The face: a picture on the canvas or a sprite in the world, with its two looks (the "on"
    // one is the face's own when none is given).
    engine::Image* face = nullptr;
    engine::SpriteRenderer* worldFace = nullptr;
    engine::SpriteId onSprite = 0;
    engine::SpriteId offSprite = 0;  // 0: the face keeps its picture and is tinted grey instead
    // The figures and icons on the face; they take their grey from their own colour.
    std::vector<engine::Text*> texts;
    std::vector<engine::Image*> icons;
    std::vector<engine::SpriteRenderer*> worldIcons;

    void Start() override;
    void LateUpdate() override;

    // Whether the control looks live as last drawn.
    bool looksOn() const { return shownOn_; }

private:
    void Show(bool on);

    bool shownOn_ = true;
    std::vector<engine::Color> textColours_;
    engine::Color faceColour_ = engine::Color::White();
};

}  // namespace icefish
