#pragma once
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
class Component;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BossRow;
class FishBar;

// The level-complete page's sequence: the score drawn, the star reveal, the boss row and the fish
// bar, the counters, the coins flying into the wallet and the progress past the level. What the
// page pays is fixed as it opens, so moving on early settles all of it at once. Its sequences run
// on the controller that owns it.
class LevelCompleteSequence {
  public:
    // `texts` are the controller's result texts: [1]-[3] score, coins and seconds of this page.
    LevelCompleteSequence(engine::Component& owner, BossRow& bossRow, FishBar& fishBar,
                          const std::vector<engine::Ref<engine::Text>>& texts);

    // The page's stars, revealed one by one.
    std::vector<engine::Ref<engine::Animator>> starAnimators;
    // Flying coin (image and sound); copies go under coinParent, the coins' layer, from
    // creationPoint to destinationPoint.
    engine::TemplateRef coinRef;
    engine::Ref<engine::GameObject> coinParent;
    engine::Ref<engine::GameObject> destinationPoint;
    engine::Ref<engine::GameObject> creationPoint;
    engine::Ref<engine::GameObject> bossLvlBtn;
    engine::Ref<engine::GameObject> chestBtn;

    // The page's sequence: counters at 0 at once; the score at once; after 0.5 s the stars, the
    // boss row and the fish bar; after 2.5 s the counters and the coins (paid 2 s later).
    void ShowScores();
    // The page's stars switched off for the next reveal.
    void ResetLCStars();
    void showResultButtons(bool bossLevel, bool chest);
    // The coins the page owes and the progress past its level, now if not yet paid; once per page.
    void PayLevelReward();
    // Moving on from the page: whatever it still has to do happens now (the boss cycle's end, the
    // coins and the progress, a fish unlock) and its sequences stop. True when that unlocked a
    // fish, whose panel is now up: the player sees it before moving on.
    bool settle();

    static constexpr int kCoinCount = 10;

  private:
    engine::Task scoresRoutine();
    engine::Task starsRoutine(int run);
    engine::Task payLaterRoutine();
    void flyCoins();

    // What the shown page pays: its coins and the progress past its level.
    struct Reward {
        int level = 0;
        int coins = 0;
        bool due = false;
    };

    engine::Component& owner_;
    BossRow& bossRow_;
    FishBar& fishBar_;
    const std::vector<engine::Ref<engine::Text>>& texts_;
    Reward reward_;
    // The page's sequences end when a newer page run (a settle, the next page) starts.
    int run_ = 0;
};

}  // namespace game
