#pragma once

#include <memory>

namespace engine {

class GameObject;
class Component;

// The life token of an object: it dies the moment the object is destroyed.
std::weak_ptr<const void> LifeOf(const GameObject& object);
std::weak_ptr<const void> LifeOf(const Component& component);

// A weak reference to an object or to one of its components. It reads as empty once the object
// has been destroyed, so a delayed call, a tween or a cached instance never reaches a dead object.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target)  // NOLINT(google-explicit-constructor): handles stand in for pointers
        : life_(target != nullptr ? LifeOf(*target) : std::weak_ptr<const void>()),
          target_(target) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Handle(); }

private:
    std::weak_ptr<const void> life_;
    T* target_ = nullptr;
};

}  // namespace engine
