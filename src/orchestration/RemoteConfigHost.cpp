#include "orchestration/RemoteConfigHost.h"

namespace game {

namespace {
RemoteConfigHost* g_current = nullptr;
}

RemoteConfigHost* RemoteConfigHost::current() {
    return g_current;
}

void RemoteConfigHost::setCurrent(RemoteConfigHost* host) {
    g_current = host;
    RemoteLinks::setInstance(host);
}

void RemoteConfigHost::clearCurrent(const RemoteConfigHost* host) {
    if (g_current == host) g_current = nullptr;
    RemoteLinks::clearInstance(host);
}

}  // namespace game
