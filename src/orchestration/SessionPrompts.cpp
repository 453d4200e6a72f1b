/*
 * Decides when a prompt is due and leaves showing it to the popups part, which is looked up on
 * each call. The settings, coin rewards and launch count are held by reference, so changes to them
 * count at the next check and they must outlive this object. A level flow hands in a continuation,
 * which is passed to the popups, kept in fishOfferDone or run at once.
 */
#include "orchestration/SessionPrompts.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "orchestration/AdManagerHooks.h"
#include "orchestration/CoinRewards.h"

namespace game {

namespace {
bool listed(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}
}  // namespace

SessionPrompts::SessionPrompts(engine::Component& owner, const AdManagerSettings& settings,
                               const CoinRewards& rewards, const int& sessionCount)
    : owner_(owner), settings_(settings), rewards_(rewards), sessionCount_(sessionCount) {}

// The conditions are tested when the delay ends, not now, so a daily reward opened in the meantime
// keeps this one from opening.
void SessionPrompts::offerDailyRewardAfter(float seconds) {
    owner_.invoke("Opensessionbasedpopups", seconds, [this] { offerDailyReward(); });
}

void SessionPrompts::offerDailyReward() {
    // With dailyRewardFromLaunch at 2, launch 1 returns here and launch 2 goes on.
    if (dailyRewardOpened || sessionCount_ < dailyRewardFromLaunch) return;
    auto* popups = AdManagerHooks::popups();
    if (popups && popups->openDailyReward()) dailyRewardOpened = true;
}

void SessionPrompts::rateCheck(int level, Continuation done) {
    // The popups part knows whether the rate popup is due and holds done until it closes.
    if (auto* popups = AdManagerHooks::popups()) {
        popups->showRatePopup(level, std::move(done));
        // done has been moved away, so the fallback below must not run after this.
        return;
    }
    engine::logInfo("------------ ShowRatePopWithCallback ---------- lvlno=", level, " (no popups)");
    if (done) done();
}

bool SessionPrompts::shareCheck(int level) {
    auto* popups = AdManagerHooks::popups();
    sharePopupScheduled = popups && popups->CheckAndDisplayPopUp(level);
    return sharePopupScheduled;
}

void SessionPrompts::openRatePopup() {
    auto* popups = AdManagerHooks::popups();
    if (!popups || !popups->openRatePopup()) engine::logInfo("rate popup: none in the game");
}

void SessionPrompts::openSharePopup() {
    auto* popups = AdManagerHooks::popups();
    if (!popups || !popups->openSharePopup()) engine::logInfo("share popup: none in the game");
}

void SessionPrompts::offerFishForVideo(int level, Continuation done) {
    // Stored before the popup is asked to open, so the continuation is already in place whenever
    // the popup reports that it closed.
    fishOfferDone = std::move(done);
    auto* popups = AdManagerHooks::popups();
    if (popups && listed(settings_.Watchvideoupgradelevelcomplete, level) &&
        popups->openUpgradeUnlock(UpgradeUnlockMode::LevelComplete))
        return;
    fishOfferClosed();
}

void SessionPrompts::fishOfferClosed() {
    if (!fishOfferDone) return;
    // The slot is emptied before the call: done may start a new offer, whose continuation must not
    // be wiped, and a second close finds nothing to run.
    auto done = std::exchange(fishOfferDone, nullptr);
    done();
}

bool SessionPrompts::anyPending() const {
    const auto* popups = AdManagerHooks::popups();
    return rewards_.due() > 0 || (popups && (popups->anyPromptShown() || popups->sharePromptDue()));
}

}  // namespace game
