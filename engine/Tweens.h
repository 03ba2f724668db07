#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Easing.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

// One running tween of an object's world position.
class Tween {
public:
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    std::uint64_t id() const { return id_; }

private:
    friend class Tweens;
    std::uint64_t id_ = 0;
    Handle<GameObject> target_;
    Vector3 from_;
    Vector3 to_;
    float jumpPower_ = 0.0f;
    int jumps_ = 0;
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    bool started_ = false;
    bool done_ = false;
    Ease ease_ = kDefaultEase;
    std::function<void()> onComplete_;
};

// The tweens of a scene, stepped once per frame after Update. The start value is read when the
// delay has passed, so a tween starts from wherever the object is then. A tween whose object is
// destroyed ends silently.
class Tweens {
public:
    // The reference is for setting options at once; do not keep it.
    Tween& Move(GameObject& target, Vector3 to, float duration);
    Tween& Jump(GameObject& target, Vector3 to, float jumpPower, int jumps, float duration);
    void Kill(std::uint64_t id);
    void Update(float deltaTime);
    std::size_t count() const { return tweens_.size(); }

private:
    std::vector<Tween> tweens_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
