/*
 * Keeps the object tree and the active state that flows down it. Parent and child links are
 * updated together, and changes of parent or of an object's own flag recompute the whole subtree.
 * The world is told only when the object's effective state really changed.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::uint64_t id)
    : world_(world), name_(std::move(name)), id_(id), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before the world is told, so the component can already reach its object and world.
    c->object_ = this;
    components_.push_back(std::move(component));
    world_.attached(*c);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    // The raw pointer is taken first because the move empties the owner; a null component is
    // passed back as null.
    Component* c = component.get();
    if (c) attach(std::move(component));
    return c;
}

void GameObject::refreshActive(bool parentActive) {
    // Each object's activeSelf_ is left alone, so a child switched off by itself stays off when
    // its parent is reactivated.
    activeInHierarchy_ = parentActive && activeSelf_;
    for (GameObject* child : children_) child->refreshActive(activeInHierarchy_);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyRequested_) return;
    activeSelf_ = active;
    bool before = activeInHierarchy_;
    refreshActive(!parent_ || parent_->activeInHierarchy_);
    if (before != activeInHierarchy_) world_.activationChanged(*this);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    // Refuses the object itself or one of its descendants as parent, which would make a cycle and
    // leave the recursive walks endless.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
    // Read while the old parent is still linked, since these values depend on the parent chain.
    Vec2 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    Vec2 worldScale = transform_.lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.parentChanged();
    if (keepWorldPosition) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        // World scale 2 under a parent of scale 4 gives local scale 0.5. On an axis where the
        // parent's scale is 0, the world value is used undivided.
        Vec2 ps = parent_ ? parent_->transform_.lossyScale() : Vec2{1, 1};
        transform_.setLocalScale(
            {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y});
    }
    bool before = activeInHierarchy_;
    refreshActive(!parent_ || parent_->activeInHierarchy_);
    if (before != activeInHierarchy_) world_.activationChanged(*this);
}

// Follows one child name per path part, taking the first match at each level without backtracking.
// An empty path gives null.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : node->children_)
            if (!child->destroyRequested_ && child->name_ == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

// Depth first: a match deep inside the first child wins over a direct second child.
GameObject* GameObject::findDescendant(std::string_view name) const {
    for (GameObject* child : children_) {
        if (!child->destroyRequested_ && child->name_ == name) return child;
        if (GameObject* found = child->findDescendant(name)) return found;
    }
    return nullptr;
}

bool GameObject::isDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

}  // namespace engine
