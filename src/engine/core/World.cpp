/*
 * Runs component lifecycles as a chain of flags and queues: attached leads to awaken (onCreate),
 * then enableIfReady (onEnable), then runStarts (onStart), and from there into the sorted live_
 * list that the frame passes walk. Disabling only flips a flag and counts a stale entry, so the
 * list stays put while a pass is iterating over it. Destruction is queued and carried out by
 * flushDestroyed, which calls the last callbacks first and frees memory at the very end. Callbacks
 * may re-enter most of these methods, which is why flags are set before calling out and queues are
 * swapped into locals before being walked.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

World::World(Engine& engine) : engine_(engine) {}

// roots() leaves out objects already queued for destruction; the loop after it drains those, along
// with whatever the callbacks queue.
World::~World() {
    // Every component gets its onDisable and onDestroy, so it can release what it holds.
    for (GameObject* root : roots()) runDestroy(*root);
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) flushDestroyed();
}

GameObject* World::createObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
    GameObject* obj = owned.get();
    // owned_ holds the memory, while objects_ keeps raw pointers for the scans, so both must lose
    // an object in the same flush.
    owned_.push_back(std::move(owned));
    objects_.push_back(obj);
    if (parent) obj->setParent(parent, false);
    return obj;
}

void World::destroy(GameObject* object, double delaySeconds) {
    if (!object || object->destroyRequested_) return;
    if (delaySeconds > 0) {
        // destroyRequested_ stays unset while the delay runs, so the object can still be found and
        // an undelayed destroy still works. The Ref lets the flush notice that the object went
        // earlier.
        timedDestroys_.push_back({Ref<GameObject>(object), engine_.clock().time() + delaySeconds});
        return;
    }
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->destroyed_ || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::destroyImmediate(GameObject* object) {
    if (!object) return;
    // The flag is set without testing it, so an object already queued is still destroyed now; its
    // second queue entry is skipped by the alive() test. The flush also carries out everything
    // else that is queued or due.
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object);
    flushDestroyed();
}

void World::destroySceneObjects() {
    // Queuing the root is enough, because runDestroy collects its descendants.
    for (GameObject* root : roots())
        if (!root->keep_) destroy(root);
}

void World::beginBatch() {
    ++batchDepth_;
}

void World::endBatch() {
    // An unmatched endBatch is ignored, which keeps the depth from going negative.
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    std::vector<Component*> pending;
    // Swapped out first, since an onCreate may open a batch of its own and add to pendingAwake_
    // during the loop. With the depth back at 0, components it attaches outside such a batch are
    // awakened at once.
    pending.swap(pendingAwake_);
    for (Component* c : pending) awaken(*c);
}

GameObject* World::find(std::string_view name) const {
    for (GameObject* o : objects_)
        if (o->activeInHierarchy_ && !o->destroyRequested_ && o->name_ == name) return o;
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (GameObject* o : objects_)
        if (o->activeInHierarchy_ && !o->destroyRequested_ && o->tag_ == tag) return o;
    return nullptr;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (!o->parent_ && !o->destroyRequested_) out.push_back(o);
    return out;
}

void World::addAttachListener(std::function<void(Component&)> listener) {
    attachListeners_.push_back(std::move(listener));
}

void World::attached(Component& c) {
    // The number is unique and rising; runStarts and updateLiveList sort by it. Listeners are told
    // before awaken, so they know the component before its onCreate runs.
    c.attachOrder_ = nextAttachOrder_++;
    components_.push_back(&c);
    for (const auto& listener : attachListeners_) listener(c);
    if (batchDepth_ > 0)
        pendingAwake_.push_back(&c);
    else
        awaken(c);
}

void World::awaken(Component& c) {
    if (c.destroyed_ || c.destroyQueued_) return;
    if (!c.created_) {
        if (!c.object_->activeInHierarchy_) return;  // created when its object first becomes active
        // Set before the call, so that an onCreate which changes activation and gets back here
        // does not create the component twice.
        c.created_ = true;
        c.onCreate();
    }
    enableIfReady(c);
}

void World::enableIfReady(Component& c) {
    if (!c.created_ || c.enabledState_ || c.destroyed_ || !c.enabled_) return;
    if (!c.object_->activeInHierarchy_) return;
    // Set before onEnable for the same re-entry reason. A component disabled and enabled again
    // before its start is queued twice, which runStarts sorts out.
    c.enabledState_ = true;
    if (c.started_)
        markLive(c);
    else
        startQueue_.push_back(&c);
    c.onEnable();
}

void World::disableIfEnabled(Component& c) {
    if (!c.enabledState_) return;
    c.enabledState_ = false;
    // The entry stays in live_ and is only counted; if the component is enabled again before a
    // sweep, listed_ is still set and the same entry serves.
    if (c.listed_) ++staleInLive_;
    engine_.scheduler().stopAll(c);
    engine_.scheduler().cancelAllInvokes(c);
    c.onDisable();
}

void World::collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.children_) collectSubtree(*child, out);
}

void World::activationChanged(GameObject& root) {
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        // A callback may have destroyed or moved part of the subtree meanwhile.
        std::vector<Component*> comps;
        // The pointers are copied because a callback may add components and reallocate the
        // object's own vector. The active flag is read afresh for each one, as a callback may also
        // change it.
        for (auto& c : o->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (o->activeInHierarchy_) {
                if (batchDepth_ > 0 && !c->created_) continue;  // the batch will create it
                awaken(*c);
            } else {
                disableIfEnabled(*c);
            }
        }
    }
}

void World::componentEnabledChanged(Component& c) {
    if (c.enabled_) {
        if (batchDepth_ > 0 && !c.created_) return;
        awaken(c);
    } else {
        disableIfEnabled(c);
    }
}

void World::runStarts() {
    if (startQueue_.empty()) return;
    // In attach order, as a pass over every component would start them. Those enabled by an
    // onStart here start next frame.
    std::vector<Component*> queue;
    queue.swap(startQueue_);
    auto byAttachOrder = [](const Component* a, const Component* b) {
        return a->attachOrder_ < b->attachOrder_;
    };
    std::sort(queue.begin(), queue.end(), byAttachOrder);
    // Attach numbers are unique, so after the sort repeated entries are neighbours and unique
    // removes them.
    queue.erase(std::unique(queue.begin(), queue.end()), queue.end());
    for (Component* c : queue) {
        // Checked at its turn, because an earlier onStart in this loop may have disabled this
        // component.
        if (c->started_ || !c->enabledState_ || c->destroyed_) continue;
        if (c->destroyQueued_) {
            startQueue_.push_back(c);  // looked at again while it waits
            continue;
        }
        c->started_ = true;
        c->onStart();
        markLive(*c);
    }
}

void World::markLive(Component& c) {
    // listed_ keeps a component from being in live_ or toList_ twice. One without frame phases is
    // never listed and costs the passes nothing.
    if (c.listed_ || !(c.phases_ & Component::kFramePhases)) return;
    c.listed_ = true;
    toList_.push_back(&c);
}

void World::updateLiveList() {
    // Sweeping waits until it pays off: 100 entries need 26 stale ones (26 * 4 = 104), and 40
    // entries need 17 because of the fixed floor.
    if (staleInLive_ > 16 && staleInLive_ * 4 > live_.size()) {
        std::erase_if(live_, [](Component* c) {
            const bool keep =
                c->enabledState_ && c->started_ && !c->destroyed_ && (c->phases_ & Component::kFramePhases);
            // Cleared so that markLive can list the component again if it is enabled later.
            if (!keep) c->listed_ = false;
            return !keep;
        });
        staleInLive_ = 0;
    }
    if (toList_.empty()) return;
    auto byAttachOrder = [](const Component* a, const Component* b) {
        return a->attachOrder_ < b->attachOrder_;
    };
    std::sort(toList_.begin(), toList_.end(), byAttachOrder);
    // Into a kept buffer: no allocation once it has grown (inplace_merge takes a temporary one).
    merged_.clear();
    merged_.reserve(live_.size() + toList_.size());
    // Both inputs are sorted, so one linear pass keeps attach order: 1, 4, 9 with 2, 7 gives 1, 2,
    // 4, 7, 9. The swap then leaves the old buffer as the next scratch.
    std::merge(live_.begin(), live_.end(), toList_.begin(), toList_.end(), std::back_inserter(merged_),
               byAttachOrder);
    live_.swap(merged_);
    toList_.clear();
}

template <class Fn>
void World::forEachLive(std::uint8_t phase, Fn&& fn) {
    updateLiveList();
    // Components that become live during the pass are listed for the next one, after their start.
    const std::size_t n = live_.size();
    // n is fixed, so live_ must not shrink during the loop. Destruction requested by a callback
    // therefore has to wait for the flush.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (!(c->phases_ & phase) || !c->enabledState_ || !c->started_ || c->destroyed_) continue;
        fn(*c);
        // The callback may have cleared its own frame phases, which makes this entry stale without
        // any disable.
        if (!(c->phases_ & Component::kFramePhases)) ++staleInLive_;
    }
}

void World::fixedUpdate(float dt) {
    forEachLive(Component::kFixedUpdatePhase, [dt](Component& c) { c.onFixedUpdate(dt); });
}

void World::update(float dt) {
    forEachLive(Component::kUpdatePhase, [dt](Component& c) { c.onUpdate(dt); });
}

void World::lateUpdate(float dt) {
    forEachLive(Component::kLateUpdatePhase, [dt](Component& c) { c.onLateUpdate(dt); });
}

void World::runDestroy(GameObject& root) {
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    // The whole subtree is flagged before any callback, so lookups skip it and a destroy call on
    // one of its objects does nothing.
    for (GameObject* o : subtree) o->destroyRequested_ = true;
    // Every component below the root is disabled before the first onDestroy, so none of them is
    // still enabled when a neighbour is torn down.
    for (GameObject* o : subtree)
        for (auto& c : o->components_) disableIfEnabled(*c);
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            bool wasCreated = c->created_;
            c->destroyed_ = true;
            engine_.scheduler().stopAll(*c);
            engine_.scheduler().cancelAllInvokes(*c);
            // A component that never became active had no onCreate, so it gets no onDestroy
            // either.
            if (wasCreated) c->onDestroy();
            c->lifetime_.end();
        }
        o->lifetime_.end();
    }
    // Only the link to the surviving parent is cut; links inside the subtree can stay, as it all
    // goes together.
    if (root.parent_) {
        auto& siblings = root.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
        root.parent_ = nullptr;
        root.transform_.parentChanged();
    }
}

void World::flushDestroyed() {
    if (!timedDestroys_.empty()) {
        const double now = engine_.clock().time();
        std::vector<TimedDestroy> due;
        std::erase_if(timedDestroys_, [&](TimedDestroy& t) {
            if (!t.object) return true;
            // The tolerance absorbs rounding: with t.at 2.0, a clock at 1.9999995 already counts
            // as due.
            if (now + 1e-6 < t.at) return false;
            due.push_back(t);
            return true;
        });
        // Called without a delay, so these land in destroyQueue_ and go in this same flush.
        for (auto& t : due) destroy(t.object.get());
    }
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;

    bool any = false;
    std::vector<GameObject*> lostComponents;  // live objects some of whose components went
    // Repeats because onDisable and onDestroy may queue more. Swapping each queue out lets them do
    // so without disturbing the loop.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* o : objects) {
            if (!o->lifetime_.alive()) continue;  // already gone with an ancestor
            runDestroy(*o);
            any = true;
        }
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            disableIfEnabled(*c);
            bool wasCreated = c->created_;
            c->destroyed_ = true;
            engine_.scheduler().stopAll(*c);
            engine_.scheduler().cancelAllInvokes(*c);
            if (wasCreated) c->onDestroy();
            c->lifetime_.end();
            lostComponents.push_back(c->object_);
            any = true;
        }
    }
    if (!any) return;

    auto gone = [](Component* c) { return c->destroyed_; };
    // All raw pointer lists are purged before any owner lets go, since the tests read the
    // components themselves. owned_ comes last for the same reason.
    std::erase_if(components_, gone);
    std::erase_if(pendingAwake_, gone);
    std::erase_if(startQueue_, gone);
    std::erase_if(live_, gone);
    std::erase_if(toList_, gone);
    // A destroyed object takes its components with it; only the survivors' lists need sweeping.
    std::sort(lostComponents.begin(), lostComponents.end());
    lostComponents.erase(std::unique(lostComponents.begin(), lostComponents.end()), lostComponents.end());
    for (GameObject* o : lostComponents)
        if (o->lifetime_.alive())
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    std::erase_if(objects_, [](GameObject* o) { return !o->lifetime_.alive(); });
    std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return !o->lifetime_.alive(); });
}

}  // namespace engine
