#pragma once

#include "engine/Behaviour.h"

namespace icefish {

// Fits the camera to a 9:19 portrait frame on any screen, with black bars around it.
class CameraFixed final : public engine::Script<CameraFixed> {
public:
    void Start() override;
    void OnPreRender() override;
    // A 9:16 fit that asks for a 720-wide full-screen resolution; the game does not use it.
    void SetResolution();
};

}  // namespace icefish
