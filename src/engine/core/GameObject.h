/*
 * Keeps a scene node's identity, transform and tree links, owns its components and searches them
 * by type. Components belong to the node through unique_ptr, while parent and child links are
 * plain pointers that own nothing. The searches are built on getComponent() and getComponents(),
 * which pass over components already marked destroyed. Those that go down the tree also consult
 * the stored activeInHierarchy_ flag, so it must be up to date before they run.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A node of the scene tree: name, tag, numbered layer, active flag, transform, components.
// Objects are made and destroyed only through their World.
class GameObject {
  public:
    GameObject(World& world, std::string name, std::uint64_t id);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    std::uint64_t id() const { return id_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    const Lifetime& lifetime() const { return lifetime_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroyed() const { return destroyRequested_; }

    // Kept when the world unloads the scene (roots only; children follow their root).
    bool keepAcrossScenes() const { return keep_; }
    void setKeepAcrossScenes(bool keep) { keep_ = keep; }

    GameObject* parent() const { return parent_; }
    // Keeps the world position unless keepWorldPosition is false.
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    // This is the live vector, so copy it before a loop whose body may add or remove children.
    const std::vector<GameObject*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    GameObject* findChild(std::string_view path) const;
    // Depth-first search of all descendants.
    GameObject* findDescendant(std::string_view name) const;
    bool isDescendantOf(const GameObject* ancestor) const;

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        // T's constructor finishes before attach() receives the component, so it cannot rely on
        // anything set up there. The raw pointer is taken first because owned is empty after the
        // move.
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    // Adopts an already constructed component (the content loader makes them by name).
    Component* addComponent(std::unique_ptr<Component> component);

    // T may be a base class or interface, because the match is by dynamic_cast. The first live
    // match in components_ order wins; null means there is none.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth-first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // An inactive node cuts off its whole subtree unless includeInactive is set. The search
        // follows each branch to its end, so a match below the first child comes before one in the
        // second child itself.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        // Starts with this object itself and ignores the active flags, unlike the searches
        // downwards.
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // Unlike getComponents(), this also shows components marked destroyed that are still in the
    // list.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Transform;

    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        // All levels append to the one vector, each node's own matches before those of its
        // children.
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (GameObject* child : children_) child->collectInChildren(out, includeInactive);
    }

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint64_t id_;
    // Declared ahead of components_, so it is still standing while the components are destroyed.
    Transform transform_;
    Lifetime lifetime_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool keep_ = false;
};

}  // namespace engine
