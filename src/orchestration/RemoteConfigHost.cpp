/*
 * Registers and clears the host here and in RemoteLinks together, so the two do not drift apart.
 */
#include "orchestration/RemoteConfigHost.h"

namespace game {

void RemoteConfigHost::setInstance(RemoteConfigHost* host) {
    instance_ = host;
    RemoteLinks::setInstance(host);
}

void RemoteConfigHost::clearInstance(const RemoteConfigHost* host) {
    if (instance_ == host) instance_ = nullptr;
    RemoteLinks::clearInstance(host);
}

}  // namespace game
