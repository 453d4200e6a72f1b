/*
 * Checks which network interfaces count as a connection, and how the game asks whether it is
 * online. The rule is tested as a plain function of interface flags and a socket address, so the
 * result does not depend on the machine's own network. The game's static query is then tested with
 * a fake that is installed for one scope.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <string>

#include "Services.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/desktop/DesktopReachability.h"
#include "services/Network.h"

using platform::DesktopReachability;

namespace {

// A colon marks the text as IPv6, as in "fe80::1"; anything else is parsed as IPv4. The storage
// starts zeroed and is large enough for either kind, so callers can pass it on as a plain
// sockaddr. Text that doesn't parse fails the running test and names the text.
sockaddr_storage address(const std::string& text) {
    sockaddr_storage s{};
    if (text.find(':') != std::string::npos) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&s);
        in6->sin6_family = AF_INET6;
        EXPECT_EQ(inet_pton(AF_INET6, text.c_str(), &in6->sin6_addr), 1) << text;
    } else {
        auto* in = reinterpret_cast<sockaddr_in*>(&s);
        in->sin_family = AF_INET;
        EXPECT_EQ(inet_pton(AF_INET, text.c_str(), &in->sin_addr), 1) << text;
    }
    return s;
}

TEST(DesktopReachabilityTest, OnlyARunningNonLoopbackInterfaceWithARoutableAddressCounts) {
    const unsigned up = IFF_UP | IFF_RUNNING;
    struct Case {
        unsigned flags;
        const char* address;
        bool usable;
    };
    const Case cases[] = {
        {up, "192.168.1.20", true},
        {up, "10.0.0.7", true},
        {up, "2001:db8::5", true},
        {up | IFF_LOOPBACK, "127.0.0.1", false},
        {up | IFF_LOOPBACK, "::1", false},
        {up, "127.0.0.2", false},
        {up, "169.254.3.4", false},  // no DHCP answer
        {up, "fe80::1", false},      // link-local only
        {up, "0.0.0.0", false},
        {up, "::", false},
        {IFF_UP, "192.168.1.20", false},  // cable out
        {IFF_RUNNING, "192.168.1.20", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        auto s = address(c.address);
        EXPECT_EQ(DesktopReachability::usableInterface(c.flags, reinterpret_cast<const sockaddr*>(&s)),
                  c.usable);
    }
    // Interface lists also hold entries of other address families and entries with no address at
    // all, so both must be turned down without being read as an IP address.
    sockaddr other{};
    other.sa_family = AF_UNIX;
    EXPECT_FALSE(DesktopReachability::usableInterface(up, &other));
    EXPECT_FALSE(DesktopReachability::usableInterface(up, nullptr));
}

TEST(DesktopReachabilityTest, OfflineFlagForcesNoNetwork) {
    EXPECT_FALSE(DesktopReachability(true).isReachable());
}

TEST(NetworkServiceTest, ReachabilityComesFromWhatTheAppSet) {
    EXPECT_FALSE(game::Network::isReachable()) << "reachable with nothing set";
    platform::FakeNetworkReachability fake(true);
    {
        app::InstalledServices services{{.reachability = &fake}};
        EXPECT_TRUE(game::Network::isReachable());
        fake.setReachable(false);
        EXPECT_FALSE(game::Network::isReachable());
        // Two calls inside the scope make two queries, so the answer is not cached and a change
        // shows at once. The calls before and after the scope do not reach the fake.
        EXPECT_EQ(fake.queries(), 2);
    }
    EXPECT_FALSE(game::Network::isReachable());
}

}  // namespace
