#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "levelplay/LevelDisplay.h"
#include "screens/BossRow.h"
#include "screens/FailContinueSequence.h"
#include "screens/FishBar.h"
#include "screens/FishPages.h"
#include "screens/InLevelDisplay.h"
#include "screens/LevelCompleteSequence.h"
#include "screens/LevelFlow.h"
#include "screens/PageSwitcher.h"
#include "state/ScreenState.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The screen controller of a scene, one per scene: it puts together the page switch, the in-level
// display, the level-complete and fail sequences, the boss row, the fish bar and pages, and the
// level-flow commands, binds their button commands, and is level play's LevelDisplay. The parts
// hold the fields content sets on it (by the names the registry gives them); each part's sequences
// run on this component, so they stop with it.
class UiHandler : public LevelDisplay, public ScreenState {
  public:
    UiHandler();
    ~UiHandler() override;

    // The controller of the current scene (the scene's LevelDisplay); null once it is destroyed.
    static UiHandler* instance();

    // The result texts: [0] the display's score; [1]-[3] the complete page's score, coins and
    // seconds; [4]-[6] the fail page's. Empty, or 7 or more.
    std::vector<engine::Ref<engine::Text>> textfields;
    // Hidden whenever the controller becomes active, when set.
    engine::Ref<engine::GameObject> normalTimer;
    // Hidden at the start of the level scene, when set.
    engine::Ref<engine::GameObject> testVideoButton;
    // Kept for content; nothing reads them.
    engine::Ref<engine::Text> ingameDetail;
    int bonusCoinsCollected = 0;

    PageSwitcher pageSwitch;
    InLevelDisplay display;
    FishPages fishPages;
    BossRow bossRow;
    FishBar fishBar;
    LevelCompleteSequence complete;
    FailContinueSequence fail;
    LevelFlow flow;

    // What level play tells the display.
    void showLevelLabel(const std::string& label) override;
    void HideStars() override;
    void ShowStoredKeys() override;
    void ShowStar(int index) override;
    void FadeInGame() override;
    void FadeOutGame() override;
    void ShowFishBtn(bool shown) override;
    void CollectAKey(int index) override;
    void Fail() override;
    void FailWithoutContinue(float delay) override;
    void ShowPage(int index, float delay) override;
    void ShowScores() override;
    void showResultButtons(bool bossLevel, bool chest) override;
    void setPageText(int page, std::string_view object, const std::string& text) override;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate(float dt) override;
    void onDestroy() override;

  private:
    // The button commands of the pages, each bound to the part that does it (UiHandlerCommands.cpp).
    void registerCommands();
};

}  // namespace game
