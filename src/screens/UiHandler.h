#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "screens/UIHandlerBase.h"

namespace engine {
class GameObject;
}

namespace game {

// The game's screen controller: the page switch and result screens of UIHandlerBase plus the
// commands that move the player through the levels (next, skip, retry, pause, store, links).
// Every command is also a button command of the same name.
class UiHandler : public UIHandlerBase {
  public:
    UiHandler();
    ~UiHandler() override;

    // Level numbers after whose completion the next level is a bonus level.
    std::vector<int> bonusTriggerLevels{10, 15};
    // Tutorial panel closed by HideHelp.
    engine::Ref<engine::GameObject> helpPanel;
    // Page the store returns to; -1: none recorded.
    int pageBeforeStore = -1;

    void ShowMenu();
    void PauseGame();
    void ResumeGame();
    // Through the orchestrator's fish offer (when there is one) to OnNextFun.
    void NextLevel();
    void OnNextFun();
    // After a rewarded video; nothing without the orchestrator.
    void SkipLevel();
    void OnSkip();
    // The older skip: after a video, saves the progress and opens the menu scene's level map.
    void SkipLevelOld();
    // OnlyRetry (the same level again) is the base's.
    // The fail page at once, through the retry-page sequence.
    void ExitGame();
    void OpenStore(int pageIndex);
    void CloseStore();
    // Opens the store page of the app with this id.
    void OpenLink(const std::string& _appId);
    void HideHelp();
    // The menu scene's level map, to play any open level again (the end page's way on).
    void OpenLevelMap();

    // Levels in the level scene's list; 0 when there is no level controller.
    static int levelCount();

    static constexpr int kMenuPage = 0;
    static constexpr int kFishCollectionPage = 3;
    static constexpr int kPausePage = 4;
    static constexpr int kLevelMapPage = 4;
    static constexpr int kDefaultStoreReturnPage = 5;
    static constexpr int kStorePage = 6;
    // The end of the game: every level done (level scene).
    static constexpr int kGameEndPage = 9;
    static constexpr const char* kMenuScene = "Menu";
    static constexpr const char* kLoadingPageName = "LoadingPage";

  protected:
    void onCreate() override;
    void onEnable() override;
    // The progress becomes at least the level after the one won: a replay of an older level
    // leaves it, the newest level's win raises it by one, however often this runs.
    void saveProgressPast(int wonLevel) override;

  private:
    void registerFlowCommands();
    void showEndOfGame();
    // The level after the one just won: in place, or the scene again for a bonus level.
    void startNextLevel();
    static bool promptPending();
    engine::Task startNextLevelAfterPrompts();
    // Unscaled seconds the next level waits at most for a prompt to be done.
    static constexpr double kPromptPatience = 60;
    bool waitingForPrompt_ = false;
    engine::Task settlePausePage();
    void completeTweensUnder(engine::GameObject& object);
    void setNormalTimeSpeed();
    void reloadActiveScene();
    void loadScene(const std::string& name);
    void removeLoadingPage();
    void reportLevelComplete();
    UIHandlerBase& screens();
};

}  // namespace game
