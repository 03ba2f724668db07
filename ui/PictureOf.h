#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/SpriteLibrary.h"

namespace icefish {

// Shows in a picture whatever its poll names, every frame while shown: the portrait of the
// guest a popup is about, say.
class PictureOf final : public engine::Script<PictureOf> {
public:
    engine::Image* image = nullptr;
    std::function<engine::SpriteId()> sprite;

    void LateUpdate() override;
};

}  // namespace icefish
