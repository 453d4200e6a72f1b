#pragma once
#include <string>
#include <vector>

#include "platform/GameServices.h"

namespace platform {

// Records every call for tests and answers at once with the outcomes it is set to.
class FakeGameServices : public GameServices {
  public:
    // Outcomes of the next calls.
    bool signInSucceeds = true;
    bool reportsSucceed = true;

    struct ScoreReport {
        long long score;
        std::string leaderboardId;
        bool operator==(const ScoreReport&) const = default;
    };
    struct ProgressReport {
        std::string achievementId;
        double percent;
        bool operator==(const ProgressReport&) const = default;
    };

    // In call order: "activate", "setDefaultLeaderboard ID", "signInSilently", "signIn",
    // "showLeaderboards", "showAchievements", "reportScore", "reportProgress".
    std::vector<std::string> calls;
    std::vector<ScoreReport> scoreReports;
    std::vector<ProgressReport> progressReports;
    std::string defaultLeaderboard;
    bool diagnosticLog = false;

    void setSignedIn(bool signedIn) { signedIn_ = signedIn; }
    int count(const std::string& call) const;

    void activate(bool diagnosticLog) override;
    void setDefaultLeaderboard(const std::string& leaderboardId) override;
    bool isSignedIn() const override { return signedIn_; }
    void signInSilently(Result done) override;
    void signIn(Result done) override;
    void showLeaderboards() override;
    void showAchievements() override;
    void reportScore(long long score, const std::string& leaderboardId, Result done) override;
    void reportProgress(const std::string& achievementId, double percent, Result done) override;
    std::string describe() const override { return "FakeGameServices"; }

  private:
    void answerSignIn(const Result& done);
    bool signedIn_ = false;
};

}  // namespace platform
