#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// A label. Its box is the RectSize of the same object; the font size is in the units of the
// space it lives in (canvas units on the screen canvas, world units in the world).
class Text final : public Widget<Text> {
public:
    const std::string& text() const { return text_; }
    // Leaves the label alone when the text is the same, so nothing is redrawn for it.
    void SetText(std::string_view text) {
        if (text != text_) text_.assign(text.data(), text.size());
    }

    Color color = Color::White();
    float fontSize = 28.0f;
    TextAlign align = TextAlign::Center;
    bool bold = true;
    // A dark rim around the glyphs, in the same units as fontSize; 0 for none.
    float outline = 0.0f;
    Color outlineColor = Color::Hex(0x1B3A5C);
    int sortingOrder = 0;  // drawing order of a label in the world

private:
    std::string text_;
};

}  // namespace engine
