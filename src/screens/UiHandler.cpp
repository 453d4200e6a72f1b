/*
 * Joins the parts of the screen controller and passes calls on to them. The constructor wires the
 * parts through references and callbacks, and the lifecycle methods publish the controller as the
 * scene's display, bind the button commands and open the first page. After that, each call from
 * level play goes straight to the part that does the work.
 */
#include "screens/UiHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "screens/ActiveScene.h"
#include "state/LogText.h"

namespace game {

// The parts are built in the header's declaration order, not the order written here, so a part
// handed to another, such as bossRow to complete or fail to flow, must be declared before it.
UiHandler::UiHandler()
    : pageSwitch(*this),
      display(*this, pageSwitch, textfields),
      fishPages(pageSwitch),
      bossRow(*this),
      fishBar(*this),
      complete(*this, bossRow, fishBar, textfields),
      fail(*this, pageSwitch, textfields),
      flow(*this, pageSwitch, complete, fail) {
    // Page 0 starts the count of continues again.
    pageSwitch.onMainPage = [this] { fail.totalContinues = 0; };
    // A boss cycle's end makes the next level a boss level, whose start shows the intro.
    bossRow.onCycleEnd = [this] { display.showBossIntro = true; };
    // The callbacks capture this, which holds because the parts that own them are members and go
    // with the controller.
    fishBar.onUnlock = [this] { fishPages.ShowFishUnlock(true); };
}

UiHandler::~UiHandler() = default;

// Gives null too when the scene's display is some other kind of LevelDisplay, since the cast is
// checked.
UiHandler* UiHandler::instance() {
    return dynamic_cast<UiHandler*>(LevelDisplay::instance());
}

void UiHandler::onCreate() {
    setInstance(this);
    display.CheckSoundBtn();
    registerCommands();
    if (auto* canvas = gameObject().getComponent<engine::Canvas>()) canvas->setEnabled(true);
}

void UiHandler::onEnable() {
    if (normalTimer) normalTimer->setActive(false);
}

// Only the count of fails is cleared here; continues are cleared by the main-page callback, which
// the constructor has already set when the first page is shown.
void UiHandler::onStart() {
    fail.totalFails = 0;
    if (activeSceneName() == GameSceneName && testVideoButton) testVideoButton->setActive(false);
    engine::logInfo(LogText::startPageIndex, StartPageIndex);
    pageSwitch.show(StartPageIndex);
}

void UiHandler::onUpdate(float dt) {
    fail.update(dt);
}

void UiHandler::onDestroy() {
    clearInstance(this);
}

void UiHandler::showLevelLabel(const std::string& label) {
    display.showLevelLabel(label);
}

// Stars are kept in two places, the in-level display and the level-complete page, so both are
// reset together.
void UiHandler::HideStars() {
    display.HideStars();
    complete.ResetLCStars();
}

void UiHandler::ShowStoredKeys() {
    display.ShowStoredKeys();
}

void UiHandler::ShowStar(int index) {
    display.ShowStar(index);
}

void UiHandler::FadeInGame() {
    display.FadeInGame();
}

void UiHandler::FadeOutGame() {
    display.FadeOutGame();
}

void UiHandler::ShowFishBtn(bool shown) {
    display.ShowFishBtn(shown);
}

void UiHandler::CollectAKey(int index) {
    display.CollectAKey(index);
}

void UiHandler::Fail() {
    fail.Fail();
}

void UiHandler::FailWithoutContinue(float delay) {
    fail.FailWithoutContinue(delay);
}

void UiHandler::ShowPage(int index, float delay) {
    pageSwitch.show(index, delay);
}

void UiHandler::ShowScores() {
    complete.ShowScores();
}

void UiHandler::showResultButtons(bool bossLevel, bool chest) {
    complete.showResultButtons(bossLevel, chest);
}

void UiHandler::setPageText(int page, std::string_view object, const std::string& text) {
    pageSwitch.setText(page, object, text);
}

}  // namespace game
