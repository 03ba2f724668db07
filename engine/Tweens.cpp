/*
 * Moves objects to a target position over time, straight or in arcs. Move and Jump append a tween;
 * Update advances the list by the frame's step, drops what has finished and then runs the
 * callbacks. Kill removes a tween without running its callback.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

Tween& Tweens::Move(GameObject& target, Vector3 to, float duration) {
    Tween& tween = tweens_.emplace_back();
    // Ids start at 1 and count up, so killing id 0 or a tween that has already ended matches
    // nothing.
    tween.id_ = nextId_++;
    tween.target_ = &target;
    tween.to_ = to;
    tween.duration_ = duration;
    return tween;
}

Tween& Tweens::Jump(GameObject& target, Vector3 to, float jumpPower, int jumps, float duration) {
    Tween& tween = Move(target, to, duration);
    tween.jumpPower_ = jumpPower;
    tween.jumps_ = jumps;
    return tween;
}

void Tweens::Kill(std::uint64_t id) {
    std::erase_if(tweens_, [id](const Tween& tween) { return tween.id_ == id; });
}

void Tweens::Update(float deltaTime) {
    std::vector<std::function<void()>> completed;
    for (Tween& tween : tweens_) {
        GameObject* target = tween.target_.get();
        if (target == nullptr) {
            tween.done_ = true;  // ends without its callback
            continue;
        }
        tween.elapsed_ += deltaTime;
        if (tween.elapsed_ < tween.delay_) continue;
        if (!tween.started_) {
            tween.started_ = true;
            tween.from_ = target->transform().position();
        }
        const float progress =
            tween.duration_ > 0.0f ? (tween.elapsed_ - tween.delay_) / tween.duration_ : 1.0f;
        const float eased = Evaluate(tween.ease_, progress);
        Vector3 position = Vector3::Lerp(tween.from_, tween.to_, eased);
        if (progress >= 1.0f) {
            // Lands exactly on the target, even when the last step overshoots the duration.
            position = tween.to_;
        } else if (tween.jumps_ > 0) {
            // The arc follows the raw progress, not the eased one. Each jump is a parabola, 0 at
            // both ends and jumpPower_ at its middle, since 4 * 0.5 * 0.5 is 1. With two jumps,
            // progress 0.25 gives phase 0.5, the first peak.
            const float phase = progress * static_cast<float>(tween.jumps_);
            const float within = phase - std::floor(phase);
            position.y += tween.jumpPower_ * 4.0f * within * (1.0f - within);
        }
        target->transform().SetPosition(position);
        if (progress >= 1.0f) {
            // Moved out of the tween because the tween is erased before the callbacks run.
            if (tween.onComplete_) completed.push_back(std::move(tween.onComplete_));
            tween.done_ = true;
        }
    }
    std::erase_if(tweens_, [](const Tween& tween) { return tween.done_; });
    // Callbacks may start new tweens, so they run once the list is settled.
    for (auto& fn : completed) fn();
}

}  // namespace engine
