#pragma once

namespace game {

// What the session orchestrator asks of the game services: sign-in, achievements and the score.
// The game-services part implements it and registers itself while it lives; until one does,
// instance() is null and the orchestrator logs the call and skips it.
class GameServices {
  public:
    virtual ~GameServices() = default;

    static GameServices* instance() { return instance_; }
    static void setInstance(GameServices* services);
    // Clears only when it is the registered one.
    static void clearInstance(const GameServices* services);

    virtual void CheckAutoSignIn() = 0;
    virtual void Check_UnlockAchievement(int level) = 0;
    virtual void SubmitScore(int score) = 0;

  private:
    static inline GameServices* instance_ = nullptr;
};

}  // namespace game
