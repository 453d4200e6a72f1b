#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class BackKeyTarget;
class CommandRegistry;

// Who takes a back-key press: exactly one taker per press, the topmost thing on screen.
//   1. handlers above the UI: things drawn over every canvas that the UI does not know of (a
//      phone's native page);
//   2. the topmost shown BackKeyTarget of the UI;
//   3. handlers below the UI: what the key does when no page has a way back (an exit prompt).
// Within a layer the higher priority is asked first, then the earlier added; a handler answers
// whether it took the press. A handler goes with its owner's lifetime.
class BackKeyRoute {
  public:
    enum class Layer { AboveUi, BelowUi };
    using Handler = std::function<bool()>;

    void add(Layer layer, Handler handler, const Lifetime& owner, int priority = 0);

    // One press. `topmost` is the topmost shown target, or null. Names the taker (for the log).
    std::string route(BackKeyTarget* topmost, const CommandRegistry& registry);

    // The taker of the latest press, "" before any.
    const std::string& lastTaker() const { return lastTaker_; }

  private:
    struct Entry {
        Layer layer;
        int priority;
        Handler handler;
        std::weak_ptr<char> owner;
    };
    bool ask(Layer layer);

    std::vector<Entry> handlers_;
    std::string lastTaker_;
};

}  // namespace engine
