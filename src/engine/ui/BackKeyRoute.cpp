/*
 * Offers a back-key press to the handlers above the UI, then to the topmost target, then to the
 * handlers below the UI, and records who took it. add keeps one sorted list for both layers, which
 * ask filters.
 */
#include "engine/ui/BackKeyRoute.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/CommandRegistry.h"

namespace engine {

void BackKeyRoute::add(Layer layer, Handler handler, const Lifetime& owner, int priority) {
    std::erase_if(handlers_, [](const Entry& e) { return e.owner.expired(); });
    Entry entry{layer, priority, std::move(handler), owner.token()};
    // Kept sorted: higher priority first, equal ones in the order added.
    auto at = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const Entry& e) { return e.priority < priority; });
    handlers_.insert(at, std::move(entry));
}

bool BackKeyRoute::ask(Layer layer) {
    // A handler may add or drop handlers: ask a copy.
    const std::vector<Entry> now = handlers_;
    // Expiry is tested just before each call, since an earlier handler in the same press may have
    // ended a later one's owner.
    for (const Entry& e : now)
        if (e.layer == layer && !e.owner.expired() && e.handler()) return true;
    return false;
}

std::string BackKeyRoute::route(BackKeyTarget* topmost, const CommandRegistry& registry) {
    if (ask(Layer::AboveUi)) {
        lastTaker_ = "above the UI";
    } else if (topmost) {
        // A target ends the search whatever its outcome, so even Held keeps the lower handlers
        // from being asked. The path is taken before the press, whose commands may change the
        // hierarchy.
        const std::string path = objectPath(topmost->gameObject());
        switch (topmost->takePress(registry)) {
            case BackKeyTarget::Outcome::Pressed:
                lastTaker_ = path + " (its button)";
                break;
            case BackKeyTarget::Outcome::Ran:
                lastTaker_ = path + " (its commands)";
                break;
            case BackKeyTarget::Outcome::Held:
                lastTaker_ = path + " (held: no way back yet)";
                break;
        }
    } else if (ask(Layer::BelowUi)) {
        lastTaker_ = "below the UI";
    } else {
        lastTaker_ = "nothing";
    }
    logInfo("back key: ", lastTaker_);
    return lastTaker_;
}

}  // namespace engine
