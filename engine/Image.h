#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SpriteLibrary.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture on a canvas, sized by the RectSize of its object.
class Image final : public Widget<Image> {
public:
    SpriteId sprite = 0;  // 0 draws a plain rectangle of the colour
    Color color = Color::White();
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;
    // Blocks taps from reaching what lies under it (panels and backgrounds).
    bool raycastTarget = false;

    float fillAmount() const { return fillAmount_; }
    // Held within 0..1; a value that is not a number reads as 0.
    void SetFillAmount(float amount) {
        fillAmount_ = amount >= 0.0f ? (amount <= 1.0f ? amount : 1.0f) : 0.0f;
    }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
