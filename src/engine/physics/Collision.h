#pragma once
#include <array>

#include "engine/core/Vec2.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec2 point;
    // Negative while the shapes overlap.
    float separation = 0;
};

// What a component learns about a contact, seen from its own side. The pointers are valid during the
// call; keep a Ref to hold on to them.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // the receiver's own collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other side's body; null for a static collider
    // Up to two points where the shapes touch; none on exit.
    std::array<ContactPoint, 2> contacts{};
    int contactCount = 0;
    // Unit direction from the other collider into this one: the way this one is pushed.
    Vec2 normal;
    // This side's velocity minus the other's, at the first contact point: how fast it came in.
    Vec2 relativeVelocity;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    // Of the ray's full length, 0 … 1.
    float fraction = 0;
};

}  // namespace engine
