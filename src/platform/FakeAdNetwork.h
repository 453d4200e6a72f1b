#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdNetworkBase.h"

namespace platform {

// An ad network for tests. Loads end as scripted, on a later poll() (never within load()): each
// kind of ad takes its outcomes from its own script in order, then the default (fill on the next
// poll). Time is counted in polls. A shown ad stays on screen until the test closes it, lets it run
// to the end (a rewarded video then reports its reward) or makes the player leave through it.
//
//   FakeAdNetwork ads("primary");
//   ads.initialize("app");
//   ads.scriptLoads(AdKind::Interstitial, {LoadOutcome::fail("no fill")});
class FakeAdNetwork : public AdNetworkBase {
  public:
    struct LoadOutcome {
        bool fills = true;
        std::string message;  // the failure message
        int delayPolls = 0;   // 0: delivered on the next poll

        static LoadOutcome fill(int delayPolls = 0) { return {true, "", delayPolls}; }
        static LoadOutcome fail(std::string message = "no fill", int delayPolls = 0) {
            return {false, std::move(message), delayPolls};
        }
    };

    explicit FakeAdNetwork(std::string name = "fake");

    void scriptLoads(AdKind kind, std::vector<LoadOutcome> outcomes);
    void setDefaultLoad(AdKind kind, LoadOutcome outcome);
    // While refusing, show() answers false as an SDK that cannot show now.
    void refuseShows(bool refuse) { refuseShows_ = refuse; }
    // The reward a finished rewarded video reports, and its server-side check (none by default).
    void setReward(AdReward reward) { reward_ = std::move(reward); }
    void setValidation(std::optional<bool> succeeds) { validation_ = succeeds; }

    // The ad on screen (0 when none).
    AdId shownAd() const { return shown_; }
    // The player closes the ad on screen (a rewarded video before its end: no reward).
    bool closeShown();
    // The ad on screen runs to its end and closes; a rewarded video reports its reward first.
    bool finishShown();
    // The player taps through the ad on screen.
    bool leaveApp();

    void destroy(AdId ad) override;
    void poll(double nowSeconds) override;

    // What the game asked for, in order.
    const std::vector<AdId>& loadRequests() const { return loads_; }
    const std::vector<AdId>& shows() const { return shows_; }
    int loadCount(AdKind kind) const;
    int polls() const { return polls_; }

  protected:
    void startLoad(AdId ad, AdKind kind) override;
    bool present(AdId ad, AdKind kind) override;
    double currentTime() const override { return polls_; }

  private:
    std::map<AdKind, std::deque<LoadOutcome>> scripts_;
    std::map<AdKind, LoadOutcome> defaults_;
    std::map<AdKind, int> loadCounts_;
    std::vector<AdId> loads_;
    std::vector<AdId> shows_;
    AdReward reward_{"coins", 1};
    std::optional<bool> validation_;
    AdId shown_ = 0;
    bool refuseShows_ = false;
    int polls_ = 0;
};

}  // namespace platform
