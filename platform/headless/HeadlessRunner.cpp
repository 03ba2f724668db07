/*
 * Drives a scene by a fixed time step with no touch input: Run repeats Frame, which asks the
 * callback first and steps only if told to continue.
 */
#include "platform/headless/HeadlessRunner.h"

#include "engine/Scene.h"

namespace platform {

HeadlessRunner::HeadlessRunner(engine::Scene& scene, int screenWidth, int screenHeight)
    : scene_(scene) {
    scene_.screen.width = screenWidth;
    scene_.screen.height = screenHeight;
}

void HeadlessRunner::Step() {
    scene_.input.touches.clear();
    scene_.Tick(kStep);
    ++framesRun_;
}

HeadlessRunner::Verdict HeadlessRunner::Frame(const BeforeFrame& beforeFrame) {
    const Verdict verdict = beforeFrame ? beforeFrame() : Verdict::Continue;
    if (verdict != Verdict::Continue) return verdict;
    Step();
    return scene_.application.quitRequested ? Verdict::Stop : Verdict::Continue;
}

bool HeadlessRunner::Run(std::int64_t frames, const BeforeFrame& beforeFrame) {
    // frames is compared with the total run so far, not counted per call: after a full Run(100),
    // Run(150) adds 50. A negative value runs until a verdict ends it.
    while (frames < 0 || framesRun_ < frames) {
        const Verdict verdict = Frame(beforeFrame);
        if (verdict == Verdict::Fail) return false;
        if (verdict == Verdict::Stop) break;
    }
    return true;
}

}  // namespace platform
