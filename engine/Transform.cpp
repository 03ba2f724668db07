/*
 * Converts points, directions, rotation and scale between an object's local space and the world by
 * recursing through its parents. Nothing is cached, so a changed parent shows in the next query on
 * its children. Rotation and scale act on x and y alone, while z is simply added up.
 */
#include "engine/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"

namespace engine {
namespace {

Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Vector2 Transform::TransformPoint(Vector2 local) const {
    // Scale, then rotation, then offset: with position (10, 0), a turn of 90 degrees and scale 2,
    // local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
    const Vector2 scaled{local.x * localScale.x, local.y * localScale.y};
    const Vector2 placed =
        Rotate(scaled, localRotation) + Vector2{localPosition.x, localPosition.y};
    const GameObject* parent = owner_->parent();
    return parent != nullptr ? parent->transform().TransformPoint(placed) : placed;
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    // Undoes TransformPoint in reverse order, so the parents' part has to come off first.
    const GameObject* parent = owner_->parent();
    const Vector2 inParent =
        parent != nullptr ? parent->transform().InverseTransformPoint(world) : world;
    const Vector2 unrotated =
        Rotate(inParent - Vector2{localPosition.x, localPosition.y}, -localRotation);
    // An axis scaled to zero has no inverse; it yields 0 rather than a division by zero.
    return {localScale.x != 0.0f ? unrotated.x / localScale.x : 0.0f,
            localScale.y != 0.0f ? unrotated.y / localScale.y : 0.0f};
}

Vector2 Transform::TransformDirection(Vector2 local) const {
    // Position and scale are left out, so the vector keeps its length.
    return Rotate(local, rotation());
}

Vector3 Transform::position() const {
    const GameObject* parent = owner_->parent();
    if (parent == nullptr) return localPosition;
    const Vector2 flat = parent->transform().TransformPoint({localPosition.x, localPosition.y});
    return {flat.x, flat.y, parent->transform().position().z + localPosition.z};
}

void Transform::SetPosition(Vector3 world) {
    const GameObject* parent = owner_->parent();
    if (parent == nullptr) {
        localPosition = world;
        return;
    }
    const Vector2 flat = parent->transform().InverseTransformPoint({world.x, world.y});
    // The parent's world z is subtracted because position() adds it back.
    localPosition = {flat.x, flat.y, world.z - parent->transform().position().z};
}

float Transform::rotation() const {
    const GameObject* parent = owner_->parent();
    return localRotation + (parent != nullptr ? parent->transform().rotation() : 0.0f);
}

Vector2 Transform::lossyScale() const {
    const GameObject* parent = owner_->parent();
    if (parent == nullptr) return localScale;
    const Vector2 up = parent->transform().lossyScale();
    return {localScale.x * up.x, localScale.y * up.y};
}

}  // namespace engine
