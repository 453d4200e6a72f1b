/*
 * Gives ad tests two helpers: a log whose callbacks turn ad notifications into text lines, and a
 * presenter that draws nothing and leaves the end of each ad to the test. The ad code gets its
 * event structs from the log and shows through the presenter; the test then ends the ad with
 * pressClose() or runToEnd() and compares the lines from take(). The callbacks hold a pointer to
 * the log, so it must outlive them and stay at the same address.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/AdNetwork.h"

namespace adtest {

// Every notification of the ads it made events for, as "<ad>:<what>" lines in arrival order.
struct EventLog {
    std::vector<std::string> lines;

    platform::InterstitialEvents interstitial(const std::string& ad) {
        platform::InterstitialEvents e;
        // `ad` is copied into each callback, because the caller's string may be gone when the
        // notification comes.
        e.loaded = [this, ad] { lines.push_back(ad + ":loaded"); };
        e.failedToLoad = [this, ad](const std::string& m) { lines.push_back(ad + ":failed " + m); };
        e.opening = [this, ad] { lines.push_back(ad + ":opening"); };
        e.closed = [this, ad] { lines.push_back(ad + ":closed"); };
        e.leavingApp = [this, ad] { lines.push_back(ad + ":leaving"); };
        return e;
    }
    platform::RewardedVideoEvents rewarded(const std::string& ad) {
        platform::RewardedVideoEvents e;
        e.loaded = [this, ad] { lines.push_back(ad + ":loaded"); };
        e.failedToLoad = [this, ad](const std::string& m) { lines.push_back(ad + ":failed " + m); };
        e.opening = [this, ad] { lines.push_back(ad + ":opening"); };
        e.started = [this, ad] { lines.push_back(ad + ":started"); };
        e.rewarded = [this, ad](const platform::AdReward& r) {
            // int() keeps just the whole part of the amount: for ad "rv", type "coins" and amount
            // 10 the line is "rv:rewarded coins 10".
            lines.push_back(ad + ":rewarded " + r.type + " " + std::to_string(int(r.amount)));
        };
        e.closed = [this, ad] { lines.push_back(ad + ":closed"); };
        e.leavingApp = [this, ad] { lines.push_back(ad + ":leaving"); };
        e.validationSucceeded = [this, ad] { lines.push_back(ad + ":validated"); };
        e.validationFailed = [this, ad](const std::string& m) {
            lines.push_back(ad + ":not validated " + m);
        };
        return e;
    }
    // The lines since the last take(), which are then forgotten.
    std::vector<std::string> take() {
        auto out = std::move(lines);
        // A moved-from vector has unspecified contents, so the clear is what makes the next take()
        // start empty.
        lines.clear();
        return out;
    }
};

// A presenter the test drives by hand: it keeps the callbacks of the ad it shows.
struct ManualPresenter : platform::AdPresenter {
    bool showInterstitial(const std::string& network, double closeAfter,
                          std::function<void()> onClose) override {
        // One ad at a time: a second request is refused before it can touch the callbacks, the
        // count or the last values of the ad on screen.
        if (showing) return false;
        showing = true;
        lastNetwork = network;
        lastSeconds = closeAfter;
        close = std::move(onClose);
        ++shown;
        return true;
    }
    bool showRewarded(const std::string& network, double countdown, std::function<void()> onFinished,
                      std::function<void()> onClosedEarly) override {
        if (showing) return false;
        showing = true;
        lastNetwork = network;
        lastSeconds = countdown;
        // Both endings are kept but one at most runs: pressClose() drops finish, and runToEnd()
        // drops close.
        finish = std::move(onFinished);
        close = std::move(onClosedEarly);
        ++shown;
        return true;
    }
    bool isShowing() const override { return showing; }

    // The player closes the ad (a rewarded video before its end).
    void pressClose() {
        showing = false;
        // The state is reset and the callback moved out before it runs, so a callback that shows
        // another ad at once is accepted and the new ad's callbacks survive.
        auto call = std::move(close);
        finish = nullptr;
        if (call) call();
    }
    // The rewarded countdown reaches zero.
    void runToEnd() {
        showing = false;
        auto call = std::move(finish);
        close = nullptr;
        if (call) call();
    }

    bool showing = false;
    int shown = 0;
    std::string lastNetwork;
    double lastSeconds = 0;
    std::function<void()> close, finish;
};

}  // namespace adtest
