#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/GameServices.h"
#include "platform/desktop/JsonDataFile.h"

namespace platform {

// Game services on the desktop: sign-in succeeds or fails as configured, the best score of each
// leaderboard is kept in DATA/leaderboards.json and achievement progress in
// DATA/achievements.json, and the screens are drawn by the game (setInGameScreens).
//
//   leaderboards.json  {"leaderboards": {"ID": {"best": 120, "submissions": 3}}}
//   achievements.json  {"achievements": {"ID": 100}}
class DesktopGameServices : public GameServices {
  public:
    DesktopGameServices(std::filesystem::path dataFolder, bool signInSucceeds);

    void activate(bool diagnosticLog) override;
    void setDefaultLeaderboard(const std::string& leaderboardId) override;
    bool isSignedIn() const override { return signedIn_; }
    void signInSilently(Result done) override;
    void signIn(Result done) override;
    void showLeaderboards() override;
    void showAchievements() override;
    void reportScore(long long score, const std::string& leaderboardId, Result done) override;
    void reportProgress(const std::string& achievementId, double percent, Result done) override;
    std::string describe() const override;
    void setInGameScreens(std::function<void(Screen)> show) override { show_ = std::move(show); }
    std::vector<Score> scores() const override;
    std::vector<Achievement> achievements() const override;

    // Why a stored file was not used, empty when both were read (or absent).
    const std::string& loadError() const { return loadError_; }
    const std::string& defaultLeaderboard() const { return defaultLeaderboard_; }

  private:
    void load();
    void signInNow(const char* how, const Result& done);
    void showScreen(Screen screen);
    bool saveScores(std::string& error) const;
    bool saveAchievements(std::string& error) const;

    JsonDataFile scoresFile_;
    JsonDataFile achievementsFile_;
    bool signInSucceeds_;
    bool signedIn_ = false;
    bool activated_ = false;
    bool diagnosticLog_ = false;
    std::string defaultLeaderboard_;
    std::map<std::string, Score> scores_;
    std::map<std::string, double> achievements_;
    std::string loadError_;
    std::function<void(Screen)> show_;
};

}  // namespace platform
