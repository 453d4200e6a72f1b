#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;

// Owns every game object and drives the lifecycle of their components. Structural changes made
// during a frame (destruction) are queued and applied at one flush point at the end of the frame.
class World {
  public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }

    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Destroyed at the end of this frame, or after delay seconds of game time.
    void destroy(GameObject* object, double delaySeconds = 0);
    void destroy(Component* component);
    // Runs the destruction now (tools, scene unload, shutdown). Not from inside a lifecycle call.
    void destroyImmediate(GameObject* object);
    // Queues every root that is not kept across scenes.
    void destroySceneObjects();

    // While a batch is open, creation calls are held, so that every object of a loaded scene exists
    // (with its fields set) before any onCreate runs. Batches nest.
    void beginBatch();
    void endBatch();

    // The first active object with that name (roots and descendants, in creation order).
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (GameObject* o : objects_)
            if (!o->destroyRequested_ && (includeInactive || o->activeInHierarchy_))
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* o : objects_)
            if (!o->destroyRequested_ && (includeInactive || o->activeInHierarchy_))
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }
    std::vector<GameObject*> roots() const;
    const std::vector<GameObject*>& objects() const { return objects_; }
    // Told of every component attached from now on, so a system can keep its own list of one kind
    // of component instead of searching the world each frame. Listeners stay for the world's life.
    void addAttachListener(std::function<void(Component&)> listener);
    std::size_t objectCount() const { return objects_.size(); }
    // Increases with every transform change in this world (Transform's stamps).
    std::uint64_t nextTransformStamp() { return ++transformStamp_; }

    // Frame phases, called by the engine in this order.
    void runStarts();
    void fixedUpdate(float dt);
    void update(float dt);
    void lateUpdate(float dt);
    void flushDestroyed();

    // Called by GameObject and Component.
    void attached(Component& component);
    void activationChanged(GameObject& root);
    void componentEnabledChanged(Component& component);

  private:
    struct TimedDestroy {
        Ref<GameObject> object;
        double at;
    };

    void awaken(Component& c);
    void enableIfReady(Component& c);
    void disableIfEnabled(Component& c);
    void runDestroy(GameObject& object);
    void collectSubtree(GameObject& object, std::vector<GameObject*>& out);
    template <class Fn>
    void forEachLive(std::uint8_t phase, Fn&& fn);
    // The frame passes go through `live_`: components that were enabled and started, in attach
    // order, each listed once. Entries that stopped being live are skipped and swept out later.
    void markLive(Component& c);
    void updateLiveList();

    Engine& engine_;
    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objects_;      // creation order
    std::vector<Component*> components_;    // attach order
    std::vector<Component*> pendingAwake_;  // held while a batch is open
    std::vector<Component*> startQueue_;    // enabled and not started yet (may repeat)
    std::vector<Component*> live_;
    std::vector<Component*> toList_;  // live since the last pass, for live_
    std::vector<Component*> merged_;  // scratch of the merge
    std::size_t staleInLive_ = 0;     // entries of live_ that may no longer be live
    std::uint64_t nextAttachOrder_ = 1;
    std::uint64_t transformStamp_ = 0;
    std::vector<std::function<void(Component&)>> attachListeners_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    int batchDepth_ = 0;
};

}  // namespace engine
