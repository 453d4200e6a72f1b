#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "levelplay/Orchestrator.h"

namespace testing_support {

// Stands in for the session orchestrator: registers itself as Orchestrator::instance() while it
// lives, records every report, and lets a test decide when popups and videos end.
class FakeOrchestrator : public game::Orchestrator {
  public:
    struct Report {
        game::PageType page;
        int level;
        int score;
        bool operator==(const Report&) const = default;
    };

    FakeOrchestrator() { setInstance(this); }
    ~FakeOrchestrator() override { clearInstance(this); }
    FakeOrchestrator(const FakeOrchestrator&) = delete;
    FakeOrchestrator& operator=(const FakeOrchestrator&) = delete;

    // Reports in the order they came.
    std::vector<Report> reports;
    // When true, ShowRatePopWithCallback holds its callback until closeRatePopup().
    bool rateDue = false;
    std::vector<int> rateChecks;  // the level of every rate check
    // When true, a rewarded video ends at once with videoOutcome; else it waits for finishVideo().
    bool videoEndsAtOnce = true;
    bool videoOutcome = true;
    int videosShown = 0;

    void RunActions(game::PageType page, int level, int score) override {
        reports.push_back({page, level, score});
    }

    void ShowRatePopWithCallback(int level, std::function<void()> done) override {
        rateChecks.push_back(level);
        if (rateDue)
            pendingRate_ = std::move(done);
        else if (done)
            done();
    }
    bool ratePopupOpen() const { return static_cast<bool>(pendingRate_); }
    void closeRatePopup() {
        auto done = std::exchange(pendingRate_, nullptr);
        if (done) done();
    }

    void ShowRewardVideoWithCallback(std::function<void(bool)> done) override {
        ++videosShown;
        if (videoEndsAtOnce) {
            if (done) done(videoOutcome);
        } else {
            pendingVideo_ = std::move(done);
        }
    }
    bool videoPlaying() const { return static_cast<bool>(pendingVideo_); }
    void finishVideo(bool rewarded) {
        auto done = std::exchange(pendingVideo_, nullptr);
        if (done) done(rewarded);
    }

    int countOf(game::PageType page) const {
        int n = 0;
        for (auto& r : reports) n += r.page == page;
        return n;
    }

  private:
    std::function<void()> pendingRate_;
    std::function<void(bool)> pendingVideo_;
};

}  // namespace testing_support
