/*
 * Exercises the handler's fetching of the two documents against a scripted HTTP client. Starting
 * the handler sends both requests, and a later poll delivers the answers and fills the settings.
 * The tests then take away one thing at a time, such as the network, a good answer, the handler
 * itself, the orchestrator or the client, and check that defaults survive and what is logged. The
 * last one checks that the handler can be created by its registered name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RemoteTestSupport.h"
#include "Runtime.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/World.h"
#include "state/LogText.h"

namespace {

using ::testing::ElementsAre;
using testing_support::orchestrationData;
using testing_support::readFile;
using testing_support::RemoteConfigFixture;

class FetchTest : public RemoteConfigFixture {};

TEST_F(FetchTest, StartFetchesBothDocumentsSideBySide) {
    serveCommon(readFile(orchestrationData("common-full.xml")));
    serveMenu(readFile(orchestrationData("menu-full.xml")));
    auto& h = start();
    EXPECT_EQ(game::XMLLoadHandler::instance(), &h);
    EXPECT_EQ(http.requestCount(kCommonUrl), 1);
    EXPECT_EQ(http.requestCount(kMenuUrl), 1);
    EXPECT_FALSE(h.IsXmlDataLoaded);  // answers come in a later frame
    EXPECT_TRUE(log.has(game::LogText::commonXmlReaderStart));
    EXPECT_TRUE(log.has(game::LogText::menuAdXmlReaderStart));
    http.poll();
    EXPECT_TRUE(h.IsXmlDataLoaded);
    EXPECT_EQ(host.ad.RateCoins, 150);
    EXPECT_FALSE(host.ad.MenuAdImgLink.empty());
}

TEST_F(FetchTest, OfflineFetchesNothingAndKeepsEveryDefault) {
    net.reachable = false;
    const game::AdManagerSettings before = host.ad;
    // The answer is ready on the client, so the empty request list below proves that the handler
    // did not ask.
    serveCommon(readFile(orchestrationData("common-full.xml")));
    auto& h =
        load(readFile(orchestrationData("common-full.xml")), readFile(orchestrationData("menu-full.xml")));
    EXPECT_TRUE(http.requests().empty());
    // One line for each document, as each fetch checks the network for itself.
    EXPECT_EQ(log.count(game::LogText::noInternetForXml), 2);
    EXPECT_FALSE(h.IsXmlDataLoaded);
    EXPECT_TRUE(host.ad.MenuAdImgLink.empty());
    EXPECT_EQ(host.ad.RotationAdsList, before.RotationAdsList);
    EXPECT_EQ(host.ad.AdInPages, before.AdInPages);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(FetchTest, FailedDocumentKeepsDefaultsAndTheOtherStillLoads) {
    struct Case {
        const char* name;
        void (*script)(platform::FakeHttpClient&, const std::string&);
    };
    const Case cases[] = {
        {"404", [](platform::FakeHttpClient& h, const std::string& url) { h.respond(url, 404, "missing"); }},
        {"transport", [](platform::FakeHttpClient& h, const std::string& url) { h.fail(url, "timed out"); }},
        {"oversized",
         [](platform::FakeHttpClient& h, const std::string& url) {
             // One byte over the client's text limit, the smallest body that must be refused.
             h.respond(url, 200, std::string(h.limits().text.maxBytes + 1, ' '));
         }},
    };
    for (const Case& c : cases) {
        log.lines.clear();
        // Each pass starts from fresh settings, or the menu links filled by the pass before could
        // satisfy the last check.
        host.ad = game::AdManagerSettings::fromSettings(testSettings());
        c.script(http, kCommonUrl);
        serveMenu(readFile(orchestrationData("menu-full.xml")));
        auto& h = load({});
        EXPECT_FALSE(h.IsXmlDataLoaded) << c.name;
        EXPECT_TRUE(log.has(game::LogText::xmlRequestError)) << c.name;
        EXPECT_EQ(host.ad.AdDelay, 90) << c.name;
        EXPECT_EQ(host.ad.ShareUrl, "https://share.default/pinfish") << c.name;
        EXPECT_EQ(host.ad.MenuAdLinkTo.size(), 3u) << c.name;
    }
}

TEST_F(FetchTest, DestroyedHandlerCancelsItsRequests) {
    serveCommon(readFile(orchestrationData("common-full.xml")));
    auto& h = start();
    // The handler is gone after the next step. Both requests must be cancelled by then, so that
    // the poll below has no answer to deliver to a destroyed object.
    world().destroy(&h.gameObject());
    step();
    EXPECT_EQ(game::XMLLoadHandler::instance(), nullptr);
    EXPECT_EQ(http.pending(), 0u);
    EXPECT_EQ(http.cancelled().size(), 2u);
    http.poll();
    EXPECT_EQ(host.ad.RateCoins, 0);
}

TEST_F(FetchTest, WithoutAnOrchestratorTheHandlerFillsItsOwnSettings) {
    // Taken away before the handler starts, so it falls back to a host of its own. The last check
    // shows that the fixture's host is left untouched.
    game::RemoteConfigHost::clearInstance(&host);
    auto& h = load(readFile(orchestrationData("common-full.xml")));
    EXPECT_TRUE(h.IsXmlDataLoaded);
    EXPECT_EQ(h.host().adManager().RateCoins, 150);
    EXPECT_EQ(h.host().allAdsHandler().FBRewardedID, "fb-reward");
    EXPECT_EQ(host.ad.RateCoins, 0);
}

TEST_F(FetchTest, NoHttpClientFailsTheFetchWithALogLine) {
    // The null client must end in a logged error for each of the two documents, not in a crash.
    useRemote({nullptr, &net, dataDir, testSettings()});
    auto& h = start();
    EXPECT_FALSE(h.IsXmlDataLoaded);
    EXPECT_TRUE(log.contains("no HTTP client"));
    EXPECT_EQ(log.count(game::LogText::xmlRequestError), 2);
}

TEST(RemoteConfigRegistrationTest, ContentCanPlaceTheHandler) {
    engine::ComponentRegistry registry;
    app::registerAllComponents(registry);
    const engine::ComponentType* type = registry.find("XMLLoadHandler");
    // An assertion that ends the test, because the pointer is used on the next line.
    ASSERT_NE(type, nullptr);
    auto component = type->create();
    EXPECT_NE(dynamic_cast<game::XMLLoadHandler*>(component.get()), nullptr);
}

}  // namespace
