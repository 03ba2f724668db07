#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Scene;
}

namespace platform {

// Runs a scene without a window: fixed steps of 1/30 s, as fast as the machine allows.
class HeadlessRunner {
public:
    static constexpr float kStep = 1.0f / 30.0f;

    // What to do before a frame: go on with it, stop cleanly, or stop with a failure.
    enum class Verdict { Continue, Stop, Fail };
    using BeforeFrame = std::function<Verdict()>;

    HeadlessRunner(engine::Scene& scene, int screenWidth, int screenHeight);

    // Ticks frames until `frames` have run (negative: no limit) or beforeFrame says stop.
    // Returns false when beforeFrame failed.
    bool Run(std::int64_t frames, const BeforeFrame& beforeFrame = {});
    void Step();
    std::int64_t framesRun() const { return framesRun_; }

private:
    engine::Scene& scene_;
    std::int64_t framesRun_ = 0;
};

}  // namespace platform
