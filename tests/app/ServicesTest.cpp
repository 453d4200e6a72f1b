// The game's services as one installed set: every layer reads its own part, guards nest and put
// back what they replaced, and what a guard leaves null is not there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelPlayer.h"
#include "Services.h"
#include "feedback/Vibration.h"
#include "orchestration/RemoteServices.h"
#include "platform/FakeAdNetwork.h"
#include "platform/FakeAnalytics.h"
#include "platform/FakeGameServices.h"
#include "platform/FakeHttpClient.h"
#include "platform/FakeLinkOpener.h"
#include "platform/FakeLocalNotifications.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/FakePhoneBridge.h"
#include "platform/FakeVibrator.h"
#include "platform/MemoryStore.h"
#include "services/Ads.h"
#include "services/Links.h"
#include "services/Network.h"
#include "services/ServicePlatforms.h"
#include "state/Prefs.h"
#include "support/LogLines.h"

namespace {

// One fake of every outside service, and the set of all of them.
struct Fakes {
    platform::MemoryStore store;
    platform::FakeVibrator vibrator;
    platform::FakeLinkOpener links;
    platform::FakeHttpClient http;
    platform::FakeNetworkReachability reachability{true};
    platform::FakeAnalytics analytics;
    platform::FakeAdNetwork primary{"primary"};
    platform::FakeAdNetwork secondary{"secondary"};
    platform::FakeGameServices games;
    platform::FakeLocalNotifications reminders;
    platform::FakePhoneBridge bridge;

    app::Services all() {
        return {.store = &store,
                .vibrator = &vibrator,
                .linkOpener = &links,
                .http = &http,
                .reachability = &reachability,
                .analytics = &analytics,
                .primaryAds = &primary,
                .secondaryAds = &secondary,
                .gameServices = &games,
                .notifications = &reminders,
                .bridge = &bridge,
                .remote = {.dataFolder = "/data/of/the/run"}};
    }
};

// Whether every layer's accessor answers with the service of `fakes` (true) or none (false).
void expectEveryServiceOf(Fakes& fakes, bool there) {
    auto is = [there](const void* got, const void* fake) { return there ? got == fake : got == nullptr; };
    EXPECT_EQ(&game::Prefs::store() == &fakes.store, there) << "saved keys";
    EXPECT_EQ(&game::Vibration::vibrator() == &fakes.vibrator, there) << "vibrator";
    EXPECT_TRUE(is(game::Links::opener(), &fakes.links)) << "link opener";
    EXPECT_TRUE(is(game::Network::http(), &fakes.http)) << "http";
    EXPECT_TRUE(is(game::Network::reachability(), &fakes.reachability)) << "reachability";
    EXPECT_TRUE(is(game::Network::analytics(), &fakes.analytics)) << "analytics";
    EXPECT_TRUE(is(game::Ads::primary(), &fakes.primary)) << "primary ads";
    EXPECT_TRUE(is(game::Ads::secondary(), &fakes.secondary)) << "secondary ads";
    EXPECT_TRUE(is(game::ServicePlatforms::gameServices(), &fakes.games)) << "game services";
    EXPECT_TRUE(is(game::ServicePlatforms::notifications(), &fakes.reminders)) << "notifications";
    EXPECT_TRUE(is(game::ServicePlatforms::bridge(), &fakes.bridge)) << "phone bridge";
    EXPECT_EQ(game::RemoteServices::get().dataFolder == "/data/of/the/run", there) << "remote data folder";
}

TEST(InstalledServicesTest, EveryLayerReadsItsServiceWhileTheGuardLivesAndNoneAfter) {
    Fakes fakes;
    {
        app::InstalledServices services(fakes.all());
        expectEveryServiceOf(fakes, true);
    }
    expectEveryServiceOf(fakes, false);
}

TEST(InstalledServicesTest, AGuardOverAnotherChangesOnlyWhatItNamesAndPutsBackWhatItReplaced) {
    Fakes fakes;
    platform::MemoryStore otherStore;
    platform::FakePhoneBridge otherBridge;
    app::InstalledServices outer(fakes.all());
    {
        app::InstalledServices inner([&](app::Services& s) {
            s.store = &otherStore;
            s.bridge = &otherBridge;
            s.primaryAds = nullptr;
        });
        EXPECT_EQ(&game::Prefs::store(), &otherStore);
        EXPECT_EQ(game::ServicePlatforms::bridge(), &otherBridge);
        EXPECT_EQ(game::Ads::primary(), nullptr);
        EXPECT_EQ(game::Ads::secondary(), &fakes.secondary) << "a service it did not name stays";
        EXPECT_EQ(app::Services::installed().linkOpener, &fakes.links);
        {
            app::InstalledServices none{app::Services{}};
            EXPECT_FALSE(game::Vibration::HasVibrator());
            EXPECT_EQ(game::Links::opener(), nullptr);
            EXPECT_FALSE(game::Network::isReachable());
        }
        EXPECT_EQ(&game::Prefs::store(), &otherStore);
        EXPECT_EQ(game::Links::opener(), &fakes.links);
    }
    expectEveryServiceOf(fakes, true);
}

// A fixture's guard may end while a test's later one still lives: each takes away only its own part.
TEST(InstalledServicesTest, AGuardThatEndsBeforeALaterOneTakesAwayOnlyItsOwnPart) {
    Fakes fakes;
    platform::FakeLinkOpener laterLinks;
    auto first = std::make_unique<app::InstalledServices>(fakes.all());
    auto second =
        std::make_unique<app::InstalledServices>([&](app::Services& s) { s.linkOpener = &laterLinks; });
    first.reset();
    EXPECT_EQ(game::Links::opener(), &laterLinks);
    EXPECT_EQ(game::ServicePlatforms::bridge(), nullptr);
    EXPECT_NE(&game::Prefs::store(), &fakes.store);
    second.reset();
    expectEveryServiceOf(fakes, false);
    EXPECT_EQ(game::Links::opener(), nullptr) << "the second guard put back the first one's set";

    // The same with the later guard ending first, as members of a fixture end.
    auto third = std::make_unique<app::InstalledServices>(fakes.all());
    auto fourth =
        std::make_unique<app::InstalledServices>([&](app::Services& s) { s.linkOpener = &laterLinks; });
    fourth.reset();
    expectEveryServiceOf(fakes, true);
    third.reset();
    expectEveryServiceOf(fakes, false);
}

// A tool's play of a level uses a store of its own; whatever happens to the play, the saved keys
// go back to the store that was there.
TEST(InstalledServicesTest, ALevelPlayThatCannotStartPutsBackTheStoreThatWasThere) {
    platform::MemoryStore store;
    app::InstalledServices services{{.store = &store}};
    testing_support::LogLines quiet;
    std::string error;
    app::LevelPlayRequest request;
    request.map = "/no/such/level.tmj";
    EXPECT_FALSE(app::LevelPlayer::play(request, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(&game::Prefs::store(), &store);
    EXPECT_FALSE(app::LevelPlayer::tappables(request.map, error));
    EXPECT_EQ(&game::Prefs::store(), &store);
}

}  // namespace
