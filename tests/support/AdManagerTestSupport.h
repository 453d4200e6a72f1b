#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "LogLines.h"
#include "Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "orchestration/AdManager.h"
#include "orchestration/AdManagerHooks.h"
#include "platform/FakeAnalytics.h"
#include "platform/FakeHttpClient.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/MemoryStore.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace adm_test {

// Every call the orchestrator makes out, as readable lines ("show Primary", "openMenuAd 1").
struct CallLog {
    std::vector<std::string> calls;
    int count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }
};

struct FakeMediation : game::AdMediation, CallLog {
    FakeMediation() { game::AdManagerHooks::setMediation(this); }
    ~FakeMediation() override { game::AdManagerHooks::clearMediation(this); }
    static const char* name(game::AdNetworkKind k) {
        return k == game::AdNetworkKind::Primary ? "Primary" : "Secondary";
    }
    bool throwOnRequest = false;
    void requestInterstitial(game::AdNetworkKind k) override {
        if (throwOnRequest) throw std::runtime_error("network gone");
        calls.push_back(std::string("request ") + name(k));
    }
    void showInterstitial(game::AdNetworkKind k) override { calls.push_back(std::string("show ") + name(k)); }
    void initSecondaryNetwork() override { calls.push_back("initSecondary"); }
    void requestRewardVideo() override { calls.push_back("requestRewardVideo"); }
    void showRewardVideo(std::function<void(bool)> done) override {
        calls.push_back("showRewardVideo");
        pendingVideo = std::move(done);
    }
    void showRewardVideoOn(game::AdNetworkKind k, std::function<void(bool)> done) override {
        calls.push_back(std::string("showRewardVideo ") + name(k));
        pendingVideo = std::move(done);
    }
    // Ends the video on screen with this outcome (its continuation is used once).
    void finishVideo(bool rewarded) {
        auto done = std::exchange(pendingVideo, nullptr);
        ASSERT_TRUE(done) << "no rewarded video on screen";
        done(rewarded);
    }
    std::function<void(bool)> pendingVideo;
};

struct FakeHouseAds : game::HouseAds, CallLog {
    FakeHouseAds() { game::AdManagerHooks::setHouseAds(this); }
    ~FakeHouseAds() override { game::AdManagerHooks::clearHouseAds(this); }
    game::RemotePicturePtr image;
    void downloadGameAd(int index) override { calls.push_back("downloadGameAd " + std::to_string(index)); }
    void showGameAd() override { calls.push_back("showGameAd"); }
    void openMenuAd(const game::RemotePicturePtr&, int index) override {
        calls.push_back("openMenuAd " + std::to_string(index));
    }
    bool menuAdImageInPlace() const override { return image != nullptr; }
    void setMenuAdImage(const game::RemotePicturePtr& picture) override { image = picture; }
};

struct FakePopups : game::SessionPopups, CallLog {
    FakePopups() { game::AdManagerHooks::setPopups(this); }
    ~FakePopups() override { game::AdManagerHooks::clearPopups(this); }
    bool welcomeShown = false;
    bool dailyRewardExists = true;
    bool shareDue = false;
    void openWelcomePage() override {
        welcomeShown = true;
        calls.push_back("openWelcomePage");
    }
    bool isWelcomePageShown() const override { return welcomeShown; }
    bool openDailyReward() override {
        calls.push_back(dailyRewardExists ? "openDailyReward" : "openDailyReward (missing)");
        return dailyRewardExists;
    }
    bool CheckAndDisplayPopUp(int level) override {
        calls.push_back("CheckAndDisplayPopUp " + std::to_string(level));
        return shareDue;
    }
    void showRatePopup(int level, std::function<void()> done) override {
        calls.push_back("showRatePopup " + std::to_string(level));
        if (done) done();
    }
    // Whether the newer popups exist (each answers that it opened).
    bool ratePopupExists = true;
    bool sharePopupExists = true;
    bool upgradePopupOpens = false;
    bool coinClaimTakesOver = true;
    bool openRatePopup() override {
        calls.push_back("openRatePopup");
        return ratePopupExists;
    }
    bool openSharePopup() override {
        calls.push_back("openSharePopup");
        return sharePopupExists;
    }
    bool openUpgradeUnlock(game::UpgradeUnlockMode type) override {
        calls.push_back("openUpgradeUnlock " + std::to_string(int(type)));
        return upgradePopupOpens;
    }
    bool openCoinClaim(int coins, game::RewardDescType desc) override {
        calls.push_back("openCoinClaim " + std::to_string(coins) + " " + std::to_string(int(desc)));
        return coinClaimTakesOver;
    }
};

struct FakeServices : game::GameServices, CallLog {
    FakeServices() { game::AdManagerHooks::setServices(this); }
    ~FakeServices() override { game::AdManagerHooks::clearServices(this); }
    void CheckAutoSignIn() override { calls.push_back("CheckAutoSignIn"); }
    void Check_UnlockAchievement(int level) override {
        calls.push_back("Check_UnlockAchievement " + std::to_string(level));
    }
    void SubmitScore(int score) override { calls.push_back("SubmitScore " + std::to_string(score)); }
};

inline game::RemotePicturePtr picture(const std::string& file) {
    auto p = std::make_shared<game::RemotePicture>();
    p->file = file;
    return p;
}

// An orchestrator on its own object in an engine without scenes (a menu-scene request only sets
// IsMenuLoaded), with a memory store, a fake network and every hook faked. The run starts at the
// first step(); the saved keys can be set before it.
class AdManagerFixture : public testing_support::EngineFixture {
  protected:
    // A fresh run on a fresh install: new engine, empty store, no calls recorded (for table rows).
    void freshInstall() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 42});
        manager = nullptr;
        store.deleteAll();
        for (CallLog* log : std::initializer_list<CallLog*>{&mediation, &house, &popups, &services})
            log->calls.clear();
        http.clearLog();
        analytics.clear();
    }

    // Makes the orchestrator (created at once, started at the next frame).
    game::AdManager& make() {
        if (welcomeTaken) game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
        world().beginBatch();
        engine::GameObject* object = world().createObject("Orchestrator");
        manager = object->addComponent<game::AdManager>();
        world().endBatch();
        return *manager;
    }
    // Makes it, runs its start, and puts the run past the start delay with the gap satisfied, so
    // any due interstitial turn is taken.
    game::AdManager& startedPastStartDelay() {
        make();
        step();
        advanceSeconds(manager->settings.AdStartdelay + 1.0);
        manager->settings.LastAdShownTime = -1000;
        return *manager;
    }
    // Frames until the scheduled calls of this moment have run (delays of 0).
    void settle() { step(2); }

    platform::MemoryStore store;
    platform::FakeHttpClient http;
    platform::FakeNetworkReachability net{true};
    platform::FakeAnalytics analytics;
    app::InstalledServices installed{
        {.store = &store, .http = &http, .reachability = &net, .analytics = &analytics}};
    FakeMediation mediation;
    FakeHouseAds house;
    FakePopups popups;
    FakeServices services;
    game::AdManager* manager = nullptr;
    bool welcomeTaken = true;  // the saved "IsGotWelcomeGift" is written by make()
};

}  // namespace adm_test
