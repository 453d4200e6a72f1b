// The local test network: load timing, fills and failures by its settings, the show sequence and
// what destroying an ad or the network does. Time is the clock handed to poll().
#include <gtest/gtest.h>

#include <memory>

#include "platform/FakeNetworkReachability.h"
#include "platform/desktop/LocalTestAdNetwork.h"
#include "support/AdTestSupport.h"
#include "support/LogLines.h"

namespace {

using Lines = std::vector<std::string>;
using platform::AdNetwork;
using platform::LocalTestAdNetwork;
using platform::LocalTestAdNetworkSettings;

// Each test drives time by hand through poll() and plays the player through the presenter. The
// presenter and log belong to the fixture, so they outlive the networks that tests hold as locals.
class LocalTestAds : public ::testing::Test {
  protected:
    // Returns a network ready to load and show. Tests that need one before initialize() construct
    // it themselves.
    std::unique_ptr<LocalTestAdNetwork> make(LocalTestAdNetworkSettings settings, std::uint64_t seed = 1) {
        auto net = std::make_unique<LocalTestAdNetwork>("primary", settings, seed);
        net->initialize("test-app");
        net->setPresenter(&presenter);
        return net;
    }
    // Polls at 60 frames a second from `from` to `to` (unscaled seconds).
    static void run(AdNetwork& net, double from, double to) {
        // The tiny allowance keeps the last poll at `to` from being lost to rounding in the
        // repeated addition: 0 to 1 gives 61 polls, both ends included.
        for (double t = from; t <= to + 1e-9; t += 1.0 / 60.0) net.poll(t);
    }

    testing_support::LogLines quiet;
    adtest::EventLog log;
    adtest::ManualPresenter presenter;
};

TEST_F(LocalTestAds, ALoadEndsAfterItsLoadSecondsOnAPollNeverInsideLoad) {
    LocalTestAdNetworkSettings s;
    s.loadSeconds = 1.5;
    auto net = make(s);
    // Sets the network's clock before the load. The wait counts from the last polled time, so 10.0
    // + 1.5 is due at 11.5, and 11.49 is still too early.
    net->poll(10.0);
    const auto ad = net->createInterstitial("unit-1", log.interstitial("i"));
    net->load(ad);
    EXPECT_TRUE(log.lines.empty()) << "nothing is delivered from inside load()";
    net->poll(11.49);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(net->isLoaded(ad));
    net->poll(11.5);
    EXPECT_EQ(log.take(), Lines{"i:loaded"});
    EXPECT_TRUE(net->isLoaded(ad));
    EXPECT_EQ(net->unitOf(ad), "unit-1");

    // A load with no wait still answers on the next poll only.
    s.loadSeconds = 0;
    auto instant = make(s);
    const auto video = instant->createRewardedVideo("unit-2", log.rewarded("v"));
    instant->load(video);
    EXPECT_TRUE(log.lines.empty());
    instant->poll(0);
    EXPECT_EQ(log.take(), Lines{"v:loaded"});
}

// Three calls to load(), one of them while loading and one after the fill, must give a single
// "loaded".
TEST_F(LocalTestAds, ALoadWhileLoadingOrLoadedIsIgnored) {
    auto net = make({});
    const auto ad = net->createInterstitial("unit", log.interstitial("i"));
    net->load(ad);
    net->load(ad);
    run(*net, 0, 3);
    net->load(ad);
    run(*net, 3, 6);
    EXPECT_EQ(log.take(), Lines{"i:loaded"});
}

// Which loads fill: by kind, forced failures first, then the fill rate.
TEST_F(LocalTestAds, FillsAndFailuresFollowTheSettingsPerKind) {
    struct Case {
        const char* name;
        // Each pair is the fill rate, then how many first loads are forced to fail: {1, 1} fails
        // once and fills from then on. The forced failure has its own message, distinct from "no
        // fill".
        platform::LocalTestAdFill interstitial, rewarded;
        Lines expected;  // four loads of each kind, interstitial then rewarded each round
    };
    const std::vector<Case> cases = {
        {"full fill", {1, 0}, {1, 0}, {"i:loaded", "v:loaded", "i:loaded", "v:loaded"}},
        {"no fill",
         {0, 0},
         {0, 0},
         {"i:failed no fill (test ads)", "v:failed no fill (test ads)", "i:failed no fill (test ads)",
          "v:failed no fill (test ads)"}},
        {"interstitial fails first, rewarded fills",
         {1, 1},
         {1, 0},
         {"i:failed forced failure (test ads)", "v:loaded", "i:loaded", "v:loaded"}},
        {"rewarded never fills",
         {1, 0},
         {0, 0},
         {"i:loaded", "v:failed no fill (test ads)", "i:loaded", "v:failed no fill (test ads)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalTestAdNetworkSettings s;
        s.loadSeconds = 0.5;
        s.interstitial = c.interstitial;
        s.rewarded = c.rewarded;
        // A new network for each case, so that the count of forced failures starts afresh.
        auto net = make(s);
        const auto i = net->createInterstitial("u", log.interstitial("i"));
        const auto v = net->createRewardedVideo("u", log.rewarded("v"));
        double t = 0;
        // Two rounds with one load of each kind give the four expected lines. Each round polls for
        // one second, twice the load time of 0.5.
        for (int round = 0; round < 2; ++round) {
            net->load(i);
            net->load(v);
            run(*net, t, t + 1);
            t += 1;
            // Spend the filled ones so the next round loads again.
            if (net->isLoaded(i)) {
                ASSERT_TRUE(net->show(i));
                presenter.pressClose();
                // Without this poll the interstitial would still count as on screen, and the
                // rewarded video's show() below would be refused.
                net->poll(t);  // off the screen once its close is delivered
            }
            if (net->isLoaded(v)) {
                ASSERT_TRUE(net->show(v));
                presenter.pressClose();
            }
            run(*net, t, t + 0.1);
            t += 0.1;
        }
        // The shows add opening, started, reward and closing lines; only the load results are
        // compared.
        Lines loads;
        for (auto& l : log.take())
            if (l.find("loaded") != std::string::npos || l.find("failed") != std::string::npos)
                loads.push_back(l);
        EXPECT_EQ(loads, c.expected);
    }
}

TEST_F(LocalTestAds, APartialFillRateIsSeededAndNearItsRate) {
    auto fills = [&](std::uint64_t seed) {
        LocalTestAdNetworkSettings s;
        s.loadSeconds = 0;
        // The mean is 400 * 0.3 = 120 fills with a standard deviation near 9, so the accepted 81
        // to 159 is more than four deviations wide on each side. The seed is fixed, so the result
        // does not vary between runs.
        s.interstitial.fillRate = 0.3;
        auto net = make(s, seed);
        std::string pattern;
        for (int n = 0; n < 400; ++n) {
            bool filled = false, failed = false;
            platform::InterstitialEvents e;
            e.loaded = [&] { filled = true; };
            e.failedToLoad = [&](const std::string&) { failed = true; };
            const auto ad = net->createInterstitial("u", e);
            net->load(ad);
            net->poll(n);
            // Exactly one of the two handlers must have run; neither or both makes the flags
            // equal.
            EXPECT_NE(filled, failed);
            pattern += filled ? '1' : '0';
            // The handlers refer to this iteration's local flags, so the ad goes before they do.
            net->destroy(ad);
        }
        return pattern;
    };
    const auto a = fills(5);
    EXPECT_EQ(a, fills(5)) << "the same seed replays the same fills";
    EXPECT_NE(a, fills(6));
    const auto filled = std::count(a.begin(), a.end(), '1');
    EXPECT_GT(filled, 80);
    EXPECT_LT(filled, 160);
}

TEST_F(LocalTestAds, LoadsBeforeInitialiseOrWithoutAUnitFailWithAClearMessage) {
    // Built directly because make() would already have called initialize().
    LocalTestAdNetwork net("secondary", {}, 1);
    const auto ad = net.createInterstitial("placement", log.interstitial("i"));
    net.load(ad);
    net.poll(5);
    EXPECT_EQ(log.take(), Lines{"i:failed secondary ads are not initialised"});
    net.initialize("app");
    EXPECT_EQ(net.appId(), "app");
    // The same ad can be loaded again: a failed load leaves it usable.
    net.load(ad);
    net.poll(10);
    EXPECT_EQ(log.take(), Lines{"i:loaded"});

    const auto unnamed = net.createRewardedVideo("", log.rewarded("v"));
    net.load(unnamed);
    net.poll(11);
    EXPECT_EQ(log.take(), Lines{"v:failed no ad unit id"});
}

// Without a network no load reaches the test network: it fails as a real one does, and draws no
// fill, so the loads made once the network is back fill as they would have.
TEST_F(LocalTestAds, OfflineLoadsFailWithANetworkErrorAndFillAgainWhenTheNetworkIsBack) {
    LocalTestAdNetworkSettings s;
    s.loadSeconds = 1;
    s.interstitial.fillRate = 0.5;
    platform::FakeNetworkReachability network(false);
    // Makes 40 loads with the same seed and notes each online result as '1' or '0'. With
    // offlineFirst the first ten loads are made without a network and add no character, so the
    // string has 30 instead of 40.
    auto pattern = [&](bool offlineFirst) {
        auto net = make(s, 3);
        net->setReachability(&network);
        std::string fills;
        double t = 0;
        for (int n = 0; n < 40; ++n) {
            network.setReachable(!(offlineFirst && n < 10));
            const auto ad = net->createInterstitial("u", log.interstitial("i"));
            net->load(ad);
            // A load takes one second and gets 1.1 seconds of polls; the next starts at 1.2, so no
            // two overlap.
            run(*net, t, t + 1.1);
            t += 1.2;
            const auto lines = log.take();
            EXPECT_EQ(lines.size(), 1u);
            // front() on an empty list is undefined, so a missing result is reported above and
            // then skipped.
            if (lines.empty()) continue;
            if (offlineFirst && n < 10) {
                EXPECT_EQ(lines.front(), "i:failed network error (test ads)") << "load " << n;
                continue;
            }
            fills += lines.front() == "i:loaded" ? '1' : '0';
            net->destroy(ad);
        }
        return fills;
    };
    const std::string online = pattern(false);
    const std::string afterOffline = pattern(true);
    ASSERT_EQ(afterOffline.size(), 30u);
    // Load 10 of the second run must get the draw that load 0 got in the first. Had the offline
    // failures used up draws, the strings would be shifted by up to ten places.
    EXPECT_EQ(afterOffline, online.substr(0, 30)) << "the offline loads took no fill draws";
    EXPECT_NE(afterOffline.find('1'), std::string::npos) << "it fills again once the network is back";

    // A network that drops mid-load: the load in flight fails too.
    auto net = make(s);
    net->setReachability(&network);
    network.setReachable(true);
    const auto ad = net->createRewardedVideo("u", log.rewarded("v"));
    net->load(ad);
    // The load started online at 0 and is due at 1. The network drops halfway, so the failure
    // shows that being reachable at the start is not enough.
    net->poll(0.5);
    network.setReachable(false);
    run(*net, 0.5, 2);
    EXPECT_EQ(log.take(), Lines{"v:failed network error (test ads)"});
}

TEST_F(LocalTestAds, AShownInterstitialOpensThenClosesAndMustBeLoadedAgain) {
    LocalTestAdNetworkSettings s;
    s.closeButtonSeconds = 4;
    auto net = make(s);
    const auto ad = net->createInterstitial("u", log.interstitial("i"));
    net->load(ad);
    run(*net, 0, 2);
    log.take();

    ASSERT_TRUE(net->show(ad));
    EXPECT_EQ(presenter.lastNetwork, "primary");
    // The presenter receives the close button delay for an interstitial, and the running time for
    // a rewarded video.
    EXPECT_EQ(presenter.lastSeconds, 4);
    EXPECT_TRUE(log.lines.empty()) << "opening arrives on the next poll";
    // The load is spent as soon as show() succeeds, before the opening event is delivered.
    EXPECT_FALSE(net->isLoaded(ad));
    EXPECT_TRUE(net->isShowing());
    net->poll(2.1);
    EXPECT_EQ(log.take(), Lines{"i:opening"});
    presenter.pressClose();
    // Pressing close only queues the event. The handler runs inside the next poll, as with loads.
    EXPECT_TRUE(log.lines.empty());
    net->poll(2.2);
    EXPECT_EQ(log.take(), Lines{"i:closed"});
    EXPECT_FALSE(net->isShowing());
    EXPECT_FALSE(net->show(ad)) << "shown once per load";

    net->load(ad);
    run(*net, 2.2, 4);
    EXPECT_EQ(log.take(), Lines{"i:loaded"});
    EXPECT_TRUE(net->show(ad));
}

TEST_F(LocalTestAds, ARewardedVideoPaysOnlyWhenItRunsToTheEnd) {
    LocalTestAdNetworkSettings s;
    s.rewardedSeconds = 6;
    s.reward = {"gems", 3};
    struct Case {
        const char* name;
        LocalTestAdNetworkSettings::Validation validation;
        bool toTheEnd;
        Lines expected;
    };
    using V = LocalTestAdNetworkSettings::Validation;
    // The order is fixed: reward, then the check's result, then closed. A failed check does not
    // take back the reward event, it adds its own. Closing early gives neither, even with a check
    // set to succeed, because there is no reward to check.
    const std::vector<Case> cases = {
        {"to the end", V::None, true, {"v:opening", "v:started", "v:rewarded gems 3", "v:closed"}},
        {"to the end, checked",
         V::Succeeds,
         true,
         {"v:opening", "v:started", "v:rewarded gems 3", "v:validated", "v:closed"}},
        {"to the end, check fails",
         V::Fails,
         true,
         {"v:opening", "v:started", "v:rewarded gems 3", "v:not validated reward not confirmed (test ads)",
          "v:closed"}},
        {"closed early", V::Succeeds, false, {"v:opening", "v:started", "v:closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.validation = c.validation;
        auto net = make(s);
        const auto v = net->createRewardedVideo("u", log.rewarded("v"));
        net->load(v);
        run(*net, 0, 2);
        // Discards the "loaded" line. Nothing is taken again until the end, so the final
        // comparison covers the whole show.
        log.take();
        ASSERT_TRUE(net->show(v));
        EXPECT_EQ(presenter.lastSeconds, 6);
        // Delivers opening and started, so that the check below can tell them from an outcome that
        // came too early.
        net->poll(2.5);
        if (c.toTheEnd)
            presenter.runToEnd();
        else
            presenter.pressClose();
        EXPECT_EQ(log.lines, (Lines{"v:opening", "v:started"})) << "the outcome waits for a poll";
        net->poll(3);
        EXPECT_EQ(log.take(), c.expected);
        EXPECT_FALSE(net->isLoaded(v));
    }
}

TEST_F(LocalTestAds, AShowThatCannotHappenFailsCleanly) {
    auto net = make({});
    const auto a = net->createInterstitial("u", log.interstitial("a"));
    const auto b = net->createInterstitial("u", log.interstitial("b"));

    EXPECT_FALSE(net->show(a)) << "not loaded yet";
    net->load(a);
    EXPECT_FALSE(net->show(a)) << "still loading";
    EXPECT_FALSE(net->show(999)) << "no such ad";
    run(*net, 0, 2);
    // None of the three refusals got as far as the presenter, and the one during loading did not
    // disturb the load, which still ends in "a:loaded".
    EXPECT_EQ(presenter.shown, 0);
    EXPECT_EQ(log.take(), Lines{"a:loaded"});

    // No presenter: refused, and the ad is still there to show later.
    net->setPresenter(nullptr);
    EXPECT_FALSE(net->show(a));
    EXPECT_TRUE(net->isLoaded(a));
    // The presenter is busy with another network's ad: refused the same way.
    net->setPresenter(&presenter);
    // Setting the flag by hand stands for an ad of some other network, since this network has
    // nothing on screen itself.
    presenter.showing = true;
    EXPECT_FALSE(net->show(a));
    EXPECT_TRUE(net->isLoaded(a));
    presenter.showing = false;

    // One ad of a network on screen at a time.
    net->load(b);
    run(*net, 2, 4);
    ASSERT_TRUE(net->show(a));
    // With the presenter free again, only the network's own record that `a` is showing can refuse
    // `b`.
    presenter.showing = false;  // even if the presenter would take it
    EXPECT_FALSE(net->show(b));
    EXPECT_TRUE(net->isLoaded(b));
    net->poll(4.1);
    EXPECT_EQ(log.take(), (Lines{"b:loaded", "a:opening"}));
}

TEST_F(LocalTestAds, DestroyedAdsAndNetworksDeliverNothing) {
    LocalTestAdNetworkSettings s;
    s.loadSeconds = 1;
    auto net = make(s);
    const auto a = net->createInterstitial("u", log.interstitial("a"));
    const auto b = net->createInterstitial("u", log.interstitial("b"));
    net->load(a);
    net->load(b);
    net->poll(0.5);
    // Halfway through its one-second load. The load of `b` runs beside it and proves that the
    // clock went past the moment when `a` would have answered.
    net->destroy(a);  // mid-load
    EXPECT_FALSE(net->isLoaded(a));
    run(*net, 0.5, 3);
    EXPECT_EQ(log.take(), Lines{"b:loaded"});

    // Destroyed on screen: the player's close reaches nothing.
    ASSERT_TRUE(net->show(b));
    // Destroyed before a poll, so the opening event that show() queued is dropped along with the
    // later close.
    net->destroy(b);
    presenter.pressClose();
    run(*net, 3, 4);
    EXPECT_TRUE(log.lines.empty());
    net->load(b);  // a destroyed id is ignored
    // Nothing may even be queued: silence in the log alone could also mean that an event is still
    // waiting.
    EXPECT_EQ(net->queued(), 0u);

    // The network goes while its ad is up; the presenter's later close is harmless.
    const auto c = net->createRewardedVideo("u", log.rewarded("c"));
    net->load(c);
    run(*net, 4, 6);
    ASSERT_TRUE(net->show(c));
    // The presenter still holds the callback it was given for this ad. Running it to the end now
    // calls back after the network is gone, which must neither crash nor deliver an event.
    net.reset();
    presenter.runToEnd();
    // The take comes after the reset, so this also shows that the queued opening was never
    // delivered during destruction.
    EXPECT_EQ(log.take(), Lines{"c:loaded"});
}

TEST_F(LocalTestAds, AHandlerMayLoadShowAndDestroyItsOwnAd) {
    LocalTestAdNetworkSettings s;
    s.loadSeconds = 0;
    s.interstitial.failFirst = 1;
    auto net = make(s);
    // The handlers capture this variable by reference, because the id is known only once
    // createInterstitial() has returned.
    AdNetwork::AdId ad = 0;
    int loads = 0;
    platform::InterstitialEvents e;
    // A failure retries from its handler; the retry answers on a later poll, not this one.
    e.failedToLoad = [&](const std::string&) {
        log.lines.push_back("failed");
        // With no load time the retry is due at once, yet poll(1) must end with a single "failed".
        // Answering it in the same poll could loop forever when each load fails.
        net->load(ad);
    };
    e.loaded = [&] {
        log.lines.push_back("loaded");
        ++loads;
        // Shows the ad from inside the poll that reports the load, so the load must already count
        // as finished when the handler runs.
        EXPECT_TRUE(net->show(ad));
    };
    e.opening = [&] { log.lines.push_back("opening"); };
    e.closed = [&] {
        log.lines.push_back("closed");
        // Removes the ad while poll() is delivering that ad's own event, so the network must not
        // touch the ad's entry after the handler returns.
        net->destroy(ad);
    };
    ad = net->createInterstitial("u", e);
    net->load(ad);
    net->poll(1);
    EXPECT_EQ(log.take(), Lines{"failed"});
    net->poll(2);
    EXPECT_EQ(log.take(), Lines{"loaded"});
    // Delivers the opening queued by the show during poll(2). The log is not taken here, so both
    // remaining events are compared together, in order.
    net->poll(3);
    presenter.pressClose();
    net->poll(4);
    EXPECT_EQ(log.take(), (Lines{"opening", "closed"}));
    // A destroyed id has no kind any more, which shows that the destroy inside the handler took
    // effect.
    EXPECT_FALSE(net->kindOf(ad).has_value());
    EXPECT_EQ(loads, 1);
}

}  // namespace
