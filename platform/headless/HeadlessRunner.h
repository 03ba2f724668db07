#pragma once

#include <cstdint>

#include "engine/Runner.h"

namespace engine {
class Scene;
}

namespace platform {

// Runs a scene without a window: fixed steps of 1/30 s, as fast as the machine allows.
class HeadlessRunner final : public engine::Runner {
public:
    static constexpr float kStep = 1.0f / 30.0f;

    HeadlessRunner(engine::Scene& scene, int screenWidth, int screenHeight);

    bool Run(std::int64_t frames, const BeforeFrame& beforeFrame = {}) override;
    Verdict Frame(const BeforeFrame& beforeFrame = {}) override;
    // One frame, without asking.
    void Step();
    std::int64_t framesRun() const override { return framesRun_; }

private:
    engine::Scene& scene_;
    std::int64_t framesRun_ = 0;
};

}  // namespace platform
