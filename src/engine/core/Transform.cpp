#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Affine2 Transform::worldMatrix() const {
    if (stale_) {
        Transform* p = parent();
        world_ = p ? p->worldMatrix() * localMatrix() : localMatrix();
        stale_ = false;
    }
    return world_;
}

void Transform::markStaleAndBelow() {
    stale_ = true;
    for (GameObject* child : owner_.children()) child->transform().markStale();
}

Vec2 Transform::position() const {
    Transform* p = parent();
    return p ? p->worldMatrix().apply(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec2 world) {
    Transform* p = parent();
    localPosition_ = p ? p->worldMatrix().inverse().apply(world) : world;
    markStale();
}

float Transform::rotation() const {
    float r = localRotation_;
    for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation_;
    return r;
}

void Transform::setRotation(float worldDegrees) {
    Transform* p = parent();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
    markStale();
}

Vec2 Transform::lossyScale() const {
    Vec2 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = Vec2::scale(s, p->localScale_);
    return s;
}

Vec2 Transform::right() const {
    return Vec2{1, 0}.rotated(rotation());
}
Vec2 Transform::up() const {
    return Vec2{0, 1}.rotated(rotation());
}

}  // namespace engine
