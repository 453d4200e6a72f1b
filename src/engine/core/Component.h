#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Engine;
class Task;
struct Collision;
class Collider;

// Behaviour attached to a game object. The world calls the hooks in this order over a component's
// life: onCreate (once, when its object is first active), onEnable, onStart (once, before its first
// fixed step or frame), then onFixedUpdate / onUpdate / onLateUpdate while active and enabled,
// onDisable whenever it stops being active and enabled, and onDestroy once at the end.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_ || destroyQueued_; }
    const Lifetime& lifetime() const { return lifetime_; }

    // Timed sequences and delayed calls owned by this component: they stop when it is disabled,
    // its object deactivated, or it is destroyed.
    void startCoroutine(Task task);
    void stopAllCoroutines();
    void invoke(const std::string& name, double delaySeconds, std::function<void()> call);
    void invokeRepeating(const std::string& name, double delaySeconds, double interval,
                         std::function<void()> call);
    void cancelInvoke(const std::string& name);
    void cancelAllInvokes();
    bool isInvoking(const std::string& name) const;

    // Physics notices, delivered after the step in which they happened. As with the frame calls
    // below, the empty defaults stop further notices of their kind to the component.
    virtual void onCollisionEnter(const Collision&) { phases_ &= ~kCollisionEnterNotice; }
    virtual void onCollisionExit(const Collision&) { phases_ &= ~kCollisionExitNotice; }
    virtual void onTriggerEnter(Collider&) { phases_ &= ~kTriggerEnterNotice; }
    virtual void onTriggerExit(Collider&) { phases_ &= ~kTriggerExitNotice; }
    // Whether the component may still want a call of the kind (a flag below).
    bool wants(std::uint8_t kind) const { return phases_ & kind; }
    static constexpr std::uint8_t kCollisionEnterNotice = 8, kCollisionExitNotice = 16,
                                  kTriggerEnterNotice = 32, kTriggerExitNotice = 64;

  protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The empty defaults take their component out of the pass, so bodies, colliders and sprites
    // (most components) cost the frame loops nothing. An override must not call them.
    virtual void onFixedUpdate(float) { phases_ &= ~kFixedUpdatePhase; }
    virtual void onUpdate(float) { phases_ &= ~kUpdatePhase; }
    virtual void onLateUpdate(float) { phases_ &= ~kLateUpdatePhase; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

  private:
    friend class GameObject;
    bool canSchedule() const;
    friend class World;

    GameObject* object_ = nullptr;
    Lifetime lifetime_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // between an onEnable and its onDisable
    bool destroyed_ = false;     // onDestroy has run
    bool destroyQueued_ = false;
    bool listed_ = false;  // in the world's list of components the frame passes call
    static constexpr std::uint8_t kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4,
                                  kFramePhases = 7;
    std::uint8_t phases_ = 0x7f;  // every frame call and notice until its default has run
    std::uint64_t attachOrder_ = 0;
};

}  // namespace engine
