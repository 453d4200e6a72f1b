#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/GameServices.h"
#include "services/ServiceSettings.h"

namespace game {

// Sign-in, the leaderboard and the ten achievements through the platform's game-services client
// (ServicePlatforms::gameServices()). The session orchestrator decides when each call happens.
// One lives per run: it sits on an object kept across scenes, and a copy made by a later scene
// load removes its own object at once. It registers itself as the orchestrator's game services.
//
// Commands for buttons: "PlayServices.SignIn", "PlayServices.ShowLeaderBoards",
// "PlayServices.ShowAchievements".
class PlayServicesHandler : public engine::Component, public GameServices {
  public:
    bool mAuthenticating = false;
    static PlayServicesHandler* instance() { return instance_; }
    // Level numbers that unlock an achievement; position i unlocks AchievementIds[i].
    std::vector<int> UnlockAchievementsInLvls;
    std::array<std::string, ServiceSettings::kAchievementCount> AchievementIds;
    bool IsCheckedSignIn = false;

    // Automatic sign-in, tried once per run: silent for a player who signed in before.
    void CheckAutoSignIn() override;
    void SignIn();
    void ShowLeaderBoards();
    void ShowAchievements();
    void Check_UnlockAchievement(int LvlNo) override;
    void SubmitScoreToLB(int score);
    // The orchestrator's name for SubmitScoreToLB.
    void SubmitScore(int score) override { SubmitScoreToLB(score); }

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline PlayServicesHandler* instance_ = nullptr;

    void registerCommands();
    static void signInResult(bool success);
    std::string leaderboardId_;
};

}  // namespace game
