#pragma once

#include "engine/Behaviour.h"

namespace icefish {

// Fits the camera to a 9:19 portrait frame on any screen, with black bars around it, and fits
// it again whenever the screen changes size (a resized window, full screen).
class CameraFixed final : public engine::Script<CameraFixed> {
public:
    void Start() override;
    void OnPreRender() override;
    // A 9:16 fit that asks for a 720-wide full-screen resolution; the game does not use it.
    void SetResolution();

private:
    void Fit();

    int fittedWidth_ = 0;  // the screen size the viewport was last fitted to
    int fittedHeight_ = 0;
};

}  // namespace icefish
