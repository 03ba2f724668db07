/*
 * Leads from a component to its object and scene, and from an original object to its copy during
 * cloning.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

Scene& Component::scene() const {
    return gameObject_->scene();
}

GameObject* CloneMap::Find(const GameObject* original) const {
    const auto found = objects_.find(original);
    return found == objects_.end() ? nullptr : found->second;
}

// An object outside the copied tree has no entry and comes back unchanged.
GameObject* CloneMap::Remap(GameObject* original) const {
    GameObject* copy = Find(original);
    return copy != nullptr ? copy : original;
}

std::weak_ptr<const void> LifeOf(const GameObject& object) {
    return object.life();
}

// The life tracked is that of the object, so the component must be attached.
std::weak_ptr<const void> LifeOf(const Component& component) {
    return component.gameObject().life();
}

}  // namespace engine
