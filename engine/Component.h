#pragma once

#include <memory>
#include <unordered_map>

namespace engine {

class GameObject;
class Transform;
class Scene;
class Component;

// Maps the objects of a template tree to their copies while a copy is being made.
class CloneMap {
public:
    void Add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
    GameObject* Find(const GameObject* original) const;
    GameObject* Remap(GameObject* original) const;
    // Re-points a component reference at the copy of its object when it lies inside the copied
    // tree; a reference outside the tree is kept as it is.
    template <class T>
    T* Remap(T* original) const;

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
};

// Anything that can sit on an object. Widgets are plain components that only hold state;
// scripts (Behaviour) also take part in the frame loop.
class Component {
public:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    bool attached() const { return gameObject_ != nullptr; }
    Transform& transform() const;
    Scene& scene() const;

    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    // Called on every component of a fresh copy once the whole copied tree exists.
    virtual void OnCloned(const CloneMap& /*map*/) {}

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

// Gives a component class its copy operation for Instantiate.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
