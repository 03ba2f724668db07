/*
 * Start records the control's own colours and sprite, and the late step redraws only when the
 * condition's answer changes. The look starts as on, so nothing is touched until the first "no".
 * Start must run before that, or there would be no colours to return to.
 */
#include "ui/GreyLook.h"

namespace icefish {
namespace {

// Icons keep their shape and lose most of their colour.
constexpr engine::Color kIconTint{0.62f, 0.62f, 0.62f, 1.0f};

}  // namespace

void GreyLook::Start() {
    for (const engine::Text* text : texts) textColours_.push_back(text->color);
    if (face != nullptr && onSprite == 0) onSprite = face->sprite;
    if (worldFace != nullptr && onSprite == 0) onSprite = worldFace->sprite;
    if (face != nullptr) faceColour_ = face->color;
    if (worldFace != nullptr) faceColour_ = worldFace->color;
}

void GreyLook::LateUpdate() {
    if (!shownOn) return;
    const bool on = shownOn();
    if (on != shownOn_) Show(on);
}

void GreyLook::Show(bool on) {
    shownOn_ = on;
    const engine::Color tint = on ? engine::Color::White() : kIconTint;
    if (offSprite != 0) {
        const engine::SpriteId sprite = on ? onSprite : offSprite;
        if (face != nullptr) face->sprite = sprite;
        if (worldFace != nullptr) worldFace->sprite = sprite;
    } else {
        const engine::Color colour = on ? faceColour_ : kIconTint;
        if (face != nullptr) face->color = colour;
        if (worldFace != nullptr) worldFace->color = colour;
    }
    // Texts added after Start have no recorded colour and are left alone.
    for (std::size_t i = 0; i < texts.size() && i < textColours_.size(); ++i) {
        texts[i]->color = on ? textColours_[i] : textColours_[i].Greyed();
    }
    // Icons come back as white, not as a recorded colour.
    for (engine::Image* icon : icons) icon->color = tint;
    for (engine::SpriteRenderer* icon : worldIcons) icon->color = tint;
}

}  // namespace icefish
