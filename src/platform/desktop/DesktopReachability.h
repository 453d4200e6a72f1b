#pragma once
#include <sys/socket.h>

#include "platform/NetworkReachability.h"

namespace platform {

// Reachable when some network interface other than loopback is up and running with an address a
// router could use (not link-local). Asked afresh on every query (getifaddrs is cheap), so a
// cable pulled mid-game is noticed. `forcedOffline` (the --offline flag) makes it always false.
// `loopbackCounts` (the game's documents are served on this machine) makes a running loopback
// interface enough, so a machine without an outside network still reaches its local server.
class DesktopReachability : public NetworkReachability {
  public:
    explicit DesktopReachability(bool forcedOffline = false, bool loopbackCounts = false)
        : forcedOffline_(forcedOffline), loopbackCounts_(loopbackCounts) {}
    bool isReachable() const override;

    // One interface entry of getifaddrs: its flags (IFF_*) and address (may be null).
    static bool usableInterface(unsigned flags, const sockaddr* address, bool loopbackCounts = false);

  private:
    bool forcedOffline_;
    bool loopbackCounts_;
};

}  // namespace platform
