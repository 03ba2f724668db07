#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// What plays a scene's frames: a window, the headless loop, or the browser page's frames through
// a window. Each frame it asks its caller first (a script, the page) whether to go on.
class Runner {
public:
    // What to do before a frame: go on with it, stop cleanly, or stop with a failure.
    enum class Verdict { Continue, Stop, Fail };
    using BeforeFrame = std::function<Verdict()>;

    virtual ~Runner() = default;

    // Runs frames until `frames` have run (negative: no limit), the game asks to quit, or
    // beforeFrame says stop. Returns false when beforeFrame failed.
    virtual bool Run(std::int64_t frames, const BeforeFrame& beforeFrame = {}) = 0;
    // Runs one frame at once, after asking beforeFrame: for a host that calls it at its own rate.
    virtual Verdict Frame(const BeforeFrame& beforeFrame = {}) = 0;
    virtual std::int64_t framesRun() const = 0;
};

}  // namespace engine
