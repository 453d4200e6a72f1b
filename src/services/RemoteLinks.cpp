#include "services/RemoteLinks.h"

namespace game {

namespace {
RemoteLinks* current = nullptr;
}

RemoteLinks* RemoteLinks::instance() {
    return current;
}

void RemoteLinks::setInstance(RemoteLinks* links) {
    current = links;
}

void RemoteLinks::clearInstance(const RemoteLinks* links) {
    if (current == links) current = nullptr;
}

}  // namespace game
