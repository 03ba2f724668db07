#pragma once

#include <cstdint>

namespace engine {

// Frame timing of one scene, written by Scene::Tick.
struct Time {
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
    static constexpr float kFixedDeltaTime = 0.02f;

    float deltaTime = 0.0f;                  // this frame's step, capped at kMaxDeltaTime
    float fixedDeltaTime = kFixedDeltaTime;  // the step seen inside FixedUpdate
    double time = 0.0;                       // game seconds since the scene started
    std::int64_t frameCount = 0;             // frames ticked so far
};

}  // namespace engine
