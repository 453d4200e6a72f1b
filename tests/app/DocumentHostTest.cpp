// Where the game reads its remote documents from: --remote-settings and --document-host, and the
// network counting as reachable when that host is this machine.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AppOptions.h"
#include "DesktopPlatform.h"
#include "platform/desktop/DesktopReachability.h"
#include "support/RemoteDocumentServer.h"
#include "support/ToolRun.h"

namespace {

TEST(DocumentHost, TheFlagsTakeAFileAndAnAddressAndRefuseWhatIsNot) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    for (const Case& c : {
             Case{{"--document-host", "http://127.0.0.1:8080"}, true},
             Case{{"--document-host", "https://cdn.example.org/cfg"}, true},
             Case{{"--document-host", "file:remote"}, true},
             Case{{"--document-host", "ftp://host/cfg"}, false},
             Case{{"--document-host", "127.0.0.1:8080"}, false},
             Case{{"--document-host", "http://"}, false},
             Case{{"--document-host"}, false},
             Case{{"--remote-settings", "/tmp/settings.json"}, true},
             Case{{"--remote-settings", ""}, false},
         }) {
        // A flag standing alone has no second argument, so the flag itself labels that case.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        std::string error;
        auto o = app::parseOptions(c.args, error);
        // Must stop the test on a mismatch, since the branches below read through o when a case is
        // accepted.
        ASSERT_EQ(bool(o), c.ok) << error;
        if (!c.ok) {
            // The reason has to name the flag, so that the user knows which argument was refused.
            EXPECT_NE(error.find(c.args[0]), std::string::npos) << error;
        } else if (c.args[0] == "--document-host") {
            EXPECT_EQ(o->documentHost, c.args[1]);
        } else {
            EXPECT_EQ(o->remoteSettings, c.args[1]);
        }
    }
}

TEST(DocumentHost, OnlyThisMachinesAddressesAreLoopback) {
    struct Case {
        const char* url;
        bool loopback;
    };
    for (const Case& c : {
             Case{"http://127.0.0.1:8765", true},
             Case{"http://127.3.2.1/cfg", true},
             Case{"http://localhost:9000/cfg", true},
             Case{"http://[::1]:9000/cfg", true},
             Case{"https://cdn.example.org/cfg", false},
             Case{"http://127.0.0.1.example.org/cfg", false},
             Case{"http://localhost.example.org", false},
             Case{"file:remote", false},
         }) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(app::isLoopbackAddress(c.url), c.loopback);
    }
}

TEST(DocumentHost, ALoopbackInterfaceCountsOnlyForADocumentHostOnThisMachine) {
    const unsigned up = IFF_UP | IFF_RUNNING;
    // Builds the address and flags by hand in the form the system reports them, so the answer does
    // not depend on the interfaces of the machine running the test.
    auto usable = [&](unsigned flags, const char* ip, bool loopbackCounts) {
        sockaddr_in in{};
        in.sin_family = AF_INET;
        // inet_pton returns 1 only for a well-formed address; a mistyped one is reported here
        // instead of passing unnoticed as 0.0.0.0.
        EXPECT_EQ(inet_pton(AF_INET, ip, &in.sin_addr), 1);
        return platform::DesktopReachability::usableInterface(flags, reinterpret_cast<const sockaddr*>(&in),
                                                              loopbackCounts);
    };
    EXPECT_FALSE(usable(up | IFF_LOOPBACK, "127.0.0.1", false));
    EXPECT_TRUE(usable(up | IFF_LOOPBACK, "127.0.0.1", true));
    EXPECT_FALSE(usable(IFF_LOOPBACK | IFF_UP, "127.0.0.1", true)) << "a loopback that is not running";
    // 169.254.x.x is the link-local range, which a machine can give itself when no network hands
    // it an address. Letting loopback count does not let this one in.
    EXPECT_FALSE(usable(up, "169.254.3.4", true)) << "the rest of the rules stay";
    EXPECT_TRUE(usable(up, "192.168.1.20", false));
}

// The game binary reads its documents from the host a settings file names, or the flag's.
TEST(DocumentHost, TheGameReadsItsDocumentsFromTheHostItIsGiven) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pinfish-document-host-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Each server counts the requests it served, so the counts tell which host the game asked.
    testing_support::RemoteDocumentServer named, flagged;
    named.start();
    flagged.start();
    const fs::path settings = dir / "settings.json";
    // The category picks the second document: "Casual" leads to /ads2018/Casual.xml, checked
    // below.
    std::ofstream(settings) << R"({"documentHost": ")" << named.host() << R"(", "gameCategory": "Casual"})";
    // Both runs share the settings file and data folder; only the extra arguments differ.
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless",     "--frames",   "300",
                                         "--data-dir",     dir.string(), "--remote-settings",
                                         settings.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto game = testing_support::runTool("pinfish", args);
        EXPECT_EQ(game.exitCode, 0) << game.err;
    };
    run({});
    EXPECT_EQ(named.served("/ads2018/allcomman.xml"), 1);
    EXPECT_EQ(named.served("/ads2018/Casual.xml"), 1);
    run({"--document-host", flagged.host()});
    EXPECT_EQ(flagged.served("/ads2018/allcomman.xml"), 1) << "the flag wins over the file";
    // Counts add up over both runs, so a count still at 1 shows that the second run did not ask
    // the host named in the file.
    EXPECT_EQ(named.served("/ads2018/allcomman.xml"), 1);
    named.stop();
    flagged.stop();
    fs::remove_all(dir);
}

}  // namespace
