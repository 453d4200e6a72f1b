#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace game {

// A list of listeners raised together. Listeners may subscribe or unsubscribe (themselves or others)
// while it is being raised: one removed during a raise is not called after its removal, one added
// during a raise is first called by the next raise.
template <class... Args>
class MulticastEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using Handle = std::uint64_t;

    Handle subscribe(Listener listener) {
        Handle handle = ++lastHandle_;
        listeners_.emplace_back(handle, std::move(listener));
        return handle;
    }

    // False when the handle was not subscribed.
    bool unsubscribe(Handle handle) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->first == handle) {
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }

    bool hasListeners() const { return !listeners_.empty(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void clear() { listeners_.clear(); }

    void raise(Args... args) {
        std::vector<Handle> order;
        order.reserve(listeners_.size());
        for (const auto& entry : listeners_) order.push_back(entry.first);
        for (Handle handle : order) {
            // A copy: the listener may unsubscribe itself while it runs.
            Listener call;
            for (const auto& entry : listeners_) {
                if (entry.first == handle) call = entry.second;
            }
            if (call) call(args...);
        }
    }

  private:
    std::vector<std::pair<Handle, Listener>> listeners_;
    Handle lastHandle_ = 0;
};

}  // namespace game
