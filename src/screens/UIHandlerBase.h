#pragma once
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "levelplay/LevelDisplay.h"
#include "state/ScreenState.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class SoundManager;

// The screen controller of a scene: the indexed page list and the page switch, plus everything
// shown around a level (stars, keys, fish button, screen fade, the level-complete sequence).
// One per scene, reached through Instance; it is level play's LevelDisplay.
class UIHandlerBase : public LevelDisplay, public ScreenState {
  public:
    UIHandlerBase();
    ~UIHandlerBase() override;

    // The controller of the current scene; null once it is destroyed.
    static inline UIHandlerBase* Instance = nullptr;

    // Page switching.
    engine::Ref<SoundManager> _soundManager;
    std::vector<engine::Ref<engine::GameObject>> pages;
    int lastPageIndex = -1;
    int currentPageIndex = -1;

    // In-level display and result pages.
    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Text> lcLevelNumTxt;
    engine::Ref<engine::Text> ingameDetail;
    // [0] display score; [1]-[3] complete page score, coins, time; [4]-[6] fail page. Empty or >= 7.
    std::vector<engine::Ref<engine::Text>> textfields;
    engine::Ref<engine::Image> failtimer;
    engine::Ref<engine::Image> failTimer2;
    engine::Ref<engine::GameObject> tapbtn;
    engine::Ref<engine::GameObject> resumeBtn;
    engine::Ref<engine::GameObject> normalTimer;
    engine::Ref<engine::GameObject> skipLevel;
    engine::Ref<engine::GameObject> FishBtn;
    engine::Ref<engine::GameObject> bossLvlBtn;
    engine::Ref<engine::GameObject> chestBtn;
    engine::Ref<engine::Text> timerTxt;
    std::vector<engine::Ref<engine::GameObject>> TryAgainTypes;
    std::vector<engine::Ref<engine::Animator>> starAnimators;
    engine::Ref<engine::GameObject> bossSet1;
    engine::Ref<engine::GameObject> bossSet2;
    std::vector<engine::Ref<engine::GameObject>> bossProgressDots;
    std::vector<engine::Ref<engine::GameObject>> bossProgressDots2;
    engine::Ref<engine::Image> bossProgressBar;
    engine::Ref<engine::Image> bossEffectImg;
    engine::Ref<engine::Image> fishProgressBar;
    engine::Ref<engine::Text> fishProgressTxt;
    int totalContinues = 0;
    int totalFails = 0;
    int bonusCoinsCollected = 0;
    // Flying coin (image and sound); copies go under coinParent, the coins' layer.
    engine::TemplateRef coinRef;
    engine::Ref<engine::GameObject> coinParent;
    engine::Ref<engine::GameObject> destinatioPoint;
    engine::Ref<engine::GameObject> creationPoint;
    bool showBossIntro = false;
    engine::Ref<engine::GameObject> bossIntro;
    float timerVal = 5;
    bool startTimer = false;
    engine::Ref<engine::Button> continueBtn;
    engine::Ref<engine::GameObject> sounOn;
    engine::Ref<engine::GameObject> soundOff;
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::vector<engine::Ref<engine::GameObject>> keys;
    // Flying key; copies go under the root of keyOrgPoint.
    engine::TemplateRef keyRef;
    engine::Ref<engine::GameObject> keyOrgPoint;
    engine::Ref<engine::Image> fadeScreen;
    engine::Ref<engine::Animator> fadeAnimator;
    float levelsTarget = 5;
    // Hidden at scene start in the level scene, when set.
    engine::Ref<engine::GameObject> testVideoButton;
    // Page entry of the pre-fail panel. The level scene keeps it apart from the fish collection.
    int preFailPage = 3;

    // Page switch: steps 1-2 run within the call, the page shows after delay (a later frame at 0).
    void ShowPage(int index);
    void ShowPage(int index, float delay) override;
    void ShowPageFun(int index, float delay);

    // In-level display.
    void showLevelLabel(const std::string& label) override;
    void HideStars() override;
    void ResetLCStars();
    void ShowStoredKeys() override;
    void ShowStar(int index) override;
    void FadeInGame() override;
    void FadeOutGame() override;
    void HideBossIntro();
    void ShowFishBtn(bool _action) override;
    void ShowFishUnlock(bool _action);
    void CollectAKey(int index) override;
    // The level-complete sequence (score, coins into the wallet, star reveal, boss row, fish bar).
    void ShowScores() override;
    void showResultButtons(bool bossLevel, bool chest) override;
    void setPageText(int page, std::string_view object, const std::string& text) override;
    // The coins the level-complete page owes and the progress past its level, now if not yet paid
    // (moving on before the coins have flown in); once per page.
    void PayLevelReward();
    // Moving on from the level-complete page: whatever it still has to do happens now (the boss
    // cycle's end, the coins and the progress, a fish unlock) and its animations stop. True when
    // that unlocked a fish, whose panel is now up: the player sees it before moving on.
    bool SettleLevelComplete();
    void ShowScoreIngame(const std::string& str);

    // Fish pages.
    void ShowFishSelection();
    void ShowFishSelectionFromFishUnlock();
    void CloseFishSelection();

    // Pause and resume without touching time speed (the game's UiHandler adds that).
    void PauseGame();
    void ResumeGame();

    // Failure with continue: the pre-fail panel, its countdown and the way back into the level.
    void Fail() override;
    void ShowFail(const std::string& str);
    void cancelTimer();
    void VideoContinue();
    void ContinueGame();
    // The fail page after `val` seconds, with its counters, the skip-button rule and its report.
    void ShowRetryPage(float val);
    // A failure with nothing to continue: counted, then the fail page after `delay`.
    void FailWithoutContinue(float delay) override;
    void ShowFailScores();

    // Leaving the level.
    void Retry();
    void GoMenu();
    void OnlyRetry();

    // Sound buttons: sounOn while sound plays, soundOff while muted.
    void SoundOn();
    void SoundOff();
    void CheckSoundBtn();

    // Bound by pages that have nothing to do.
    void StartGame() {}
    void CheckBack() {}

    // The active scene is the level scene (its name contains GameSceneName).
    static bool inLevelScene();

  protected:
    // Saves the progress past the level just won, in the batch of its coins. The base has none.
    virtual void saveProgressPast(int /*wonLevel*/) {}
    void onCreate() override;
    void onStart() override;
    void onUpdate(float dt) override;
    void onDestroy() override;

  private:
    void registerPageCommands();
    void registerResultCommands();
    // The page's routines end when a newer page run (a settle, the next page) starts.
    engine::Task bossProgressRoutine(int run);
    engine::Task fishProgressRoutine(int run);
    void showBossDots(int cycle, int dots);
    void showFishFill(float fill);
    // The ends the page owes, each applied once.
    void endBossCycle();
    void unlockFish();
    int completePageRun_ = 0;
    bool bossCycleDue_ = false;
    bool fishUnlockDue_ = false;
    engine::Task retryPageRoutine(float val);
    void showPreFailPanel();
    // One more failure of the level played (failures add up over its retries).
    void countFail();
    void tickCountdown(float dt);
    void hideRccCanvas();
    void leaveTo(const std::string& scene);
    engine::Task showPageRoutine(int index, float delay);
    void postSwitchActions(int index);
    SoundManager* soundManager() const;
    engine::Task collectAKeyRoutine(int index);
    engine::Task showScoresRoutine();
    // What the shown level-complete page pays: its coins and the progress past its level.
    struct LevelReward {
        int level = 0;
        int coins = 0;
        bool due = false;
    };
    LevelReward reward_;
    engine::Task showStarsRoutine(int run);
    engine::Task addCoinsRoutine();
    void collectCoinAnimation();
    // Counts text from 0 to target over duration after delay, a whole number each frame.
    engine::Task counterRoutine(engine::Ref<engine::Text> text, int target, float duration, float delay,
                                std::string suffix);
};

}  // namespace game
