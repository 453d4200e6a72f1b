#pragma once
#include <functional>

#include "levelplay/PageType.h"

namespace game {

// The level scene's view of the session orchestrator (ads, popups, usage events). The scene runs
// without one: every caller checks instance() first and skips the step when it is null.
class Orchestrator {
  public:
    virtual ~Orchestrator() = default;

    // The live orchestrator, or null. The orchestrator registers itself when it is created and
    // calls clearInstance(this) when it goes (which leaves a newer one in place).
    static Orchestrator* instance() { return instance_; }
    static void setInstance(Orchestrator* orchestrator);
    static void clearInstance(const Orchestrator* orchestrator);

    // A page opened: level is the 1-based level number it is about, score the best score.
    virtual void RunActions(PageType page, int level, int score) = 0;
    // Rate check after a level complete. done runs exactly once: at once when no popup is due,
    // otherwise when the popup is closed.
    virtual void ShowRatePopWithCallback(int level, std::function<void()> done) = 0;
    // One rewarded video; done gets true when it counts as watched.
    virtual void ShowRewardVideoWithCallback(std::function<void(bool)> done) = 0;

    // Fish-for-video offer before the next level; done runs once when it is over (at once when
    // no offer is due, which is what an orchestrator without the offer does).
    virtual void CheckUpgradeUnlockPopup(int level, std::function<void()> done) {
        (void)level;
        if (done) done();
    }
    // More-games link on the level-complete page; nothing without a house-ad list.
    virtual void ShowLCMoreGames() {}
    // A session prompt (share, rate, a coin claim) is on screen or on its way. Moving on waits for
    // it on the page it came over, so it never lies over the next level in play.
    virtual bool PromptPending() const { return false; }

  private:
    static inline Orchestrator* instance_ = nullptr;
};

}  // namespace game
