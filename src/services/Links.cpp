/*
 * Keeps one process-wide opener pointer, which it stores but does not own, and passes links to it;
 * open returns the opener's own answer.
 */
#include "services/Links.h"

#include "engine/core/Log.h"
#include "platform/LinkOpener.h"

namespace game {

namespace {
platform::LinkOpener* current = nullptr;
}

void Links::setOpener(platform::LinkOpener* opener) {
    current = opener;
}

platform::LinkOpener* Links::opener() {
    return current;
}

bool Links::open(const std::string& url) {
    if (!current) {
        engine::logWarning("no link opener; not opening ", url);
        return false;
    }
    return current->open(url);
}

}  // namespace game
