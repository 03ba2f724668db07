#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

// Position, rotation about z (degrees, counter-clockwise) and scale of an object relative to its
// parent. World values are computed through the parent chain on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vector3 localPosition;
    float localRotation = 0.0f;
    Vector2 localScale{1.0f, 1.0f};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    Vector2 lossyScale() const;

    // Maps a point given in this object's local space to world space, and back.
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
    // Turns a direction given in this object's axes into world axes.
    Vector2 TransformDirection(Vector2 local) const;

private:
    friend class GameObject;
    GameObject* owner_;
};

}  // namespace engine
