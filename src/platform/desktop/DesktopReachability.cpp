/*
 * Walks the interfaces listed by getifaddrs and stops at the first whose flags and address pass
 * the test. That test depends on its arguments alone; isReachable() adds the forced-offline answer
 * and owns the list, which it must free. A failed listing counts as unreachable.
 */
#include "platform/desktop/DesktopReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdint>

#include "engine/core/Log.h"

namespace platform {

bool DesktopReachability::usableInterface(unsigned flags, const sockaddr* address, bool loopbackCounts) {
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || !address) return false;
    if (flags & IFF_LOOPBACK) return loopbackCounts;
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        std::uint32_t ip = ntohl(in->sin_addr.s_addr);
        if (ip == 0) return false;
        if ((ip >> 24) == 127) return loopbackCounts;  // loopback net on another interface
        if ((ip >> 16) == 0xA9FE) return false;        // 169.254/16: no DHCP answer
        return true;
    }
    if (address->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        const auto& a = in6->sin6_addr;
        if (IN6_IS_ADDR_UNSPECIFIED(&a) || IN6_IS_ADDR_LOOPBACK(&a) || IN6_IS_ADDR_LINKLOCAL(&a))
            return false;
        return true;
    }
    return false;  // packet sockets and the like carry no route
}

bool DesktopReachability::isReachable() const {
    if (forcedOffline_) return false;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        engine::logWarning("cannot list the network interfaces; treating the network as unreachable");
        return false;
    }
    bool reachable = false;
    // An interface has a separate entry for each address, so one refused entry does not rule it
    // out.
    for (ifaddrs* i = list; i && !reachable; i = i->ifa_next)
        reachable = usableInterface(i->ifa_flags, i->ifa_addr, loopbackCounts_);
    freeifaddrs(list);
    return reachable;
}

}  // namespace platform
