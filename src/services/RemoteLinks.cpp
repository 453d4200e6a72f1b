#include "services/RemoteLinks.h"

namespace game {

void RemoteLinks::setInstance(RemoteLinks* links) {
    instance_ = links;
}

void RemoteLinks::clearInstance(const RemoteLinks* links) {
    if (instance_ == links) instance_ = nullptr;
}

}  // namespace game
