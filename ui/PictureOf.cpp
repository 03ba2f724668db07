/*
 * Copies the polled sprite id into the image each late step; an id of 0 keeps the last picture.
 */
#include "ui/PictureOf.h"

namespace icefish {

void PictureOf::LateUpdate() {
    if (image == nullptr || !sprite) return;
    if (const engine::SpriteId shown = sprite(); shown != 0) image->sprite = shown;
}

}  // namespace icefish
