// What the result pages' buttons do: fish pages, pause, leaving the level, sound, continue.
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "feedback/SoundManager.h"
#include "screens/UIHandlerBase.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"

namespace game {

namespace {
using GM = LevelPlayState;

constexpr int kMenuPage = 0;
constexpr int kFishCollectionPage = 3;
constexpr int kFishUnlockPage = 6;
constexpr int kPausePage = 4;
constexpr int kMenuStartOnLevelMap = 5;
constexpr const char* kMenuScene = "Menu";
constexpr const char* kLoadingPageName = "LoadingPage";
}  // namespace

// Binds UI command names to members of this object; without a UI system nothing is registered and
// those commands do not reach it.
void UIHandlerBase::registerResultCommands() {
    auto* ui = engine::UiSystem::of(engine());
    if (!ui) return;
    auto& commands = ui->commands();
    // Wraps a member that takes no argument, so the command call itself is dropped. The stored
    // handler copies this and op, because the lambda outlives this function's locals.
    auto plain = [&](const char* name, void (UIHandlerBase::*op)()) {
        commands.add(
            name, [this, op](const engine::CommandCall&) { (this->*op)(); }, lifetime());
    };
    plain("Retry", &UIHandlerBase::Retry);
    plain("GoMenu", &UIHandlerBase::GoMenu);
    plain("VideoContinue", &UIHandlerBase::VideoContinue);
    plain("ContinueGame", &UIHandlerBase::ContinueGame);
    plain("cancelTimer", &UIHandlerBase::cancelTimer);
    plain("SoundOn", &UIHandlerBase::SoundOn);
    plain("SoundOff", &UIHandlerBase::SoundOff);
    plain("ShowFishSelection", &UIHandlerBase::ShowFishSelection);
    plain("ShowFishSelectionFromFishUnlock", &UIHandlerBase::ShowFishSelectionFromFishUnlock);
    plain("CloseFishSelection", &UIHandlerBase::CloseFishSelection);
    plain("StartGame", &UIHandlerBase::StartGame);
    plain("CheckBack", &UIHandlerBase::CheckBack);
    // "ShowFail" and "ShowFail(text)": the text is not used.
    commands.add(
        "ShowFail", [this](const engine::CommandCall& call) { ShowFail(std::string(call.argument)); },
        lifetime());
    commands.add(
        "ShowScoreIngame",
        [this](const engine::CommandCall& call) { ShowScoreIngame(std::string(call.argument)); }, lifetime());
}

// Slot 0 of textfields is the in-level score; the later slots belong to the fail and
// level-complete pages. The string is shown as received.
void UIHandlerBase::ShowScoreIngame(const std::string& str) {
    if (!textfields.empty() && textfields[0]) textfields[0]->text = str;
}

// Stops play through gameActive, not isPause; CloseFishSelection sets it back to true when it
// returns to page 0.
void UIHandlerBase::ShowFishSelection() {
    ShowPage(kFishCollectionPage);
    GM::gameActive = false;
}

// Switches the two page objects directly instead of calling ShowPage, so the level-complete page
// underneath is left as it is. Missing or null pages are skipped.
void UIHandlerBase::ShowFishSelectionFromFishUnlock() {
    auto entry = [this](int i) { return i < int(pages.size()) ? pages[i].get() : nullptr; };
    if (engine::GameObject* unlock = entry(kFishUnlockPage)) unlock->setActive(false);
    if (engine::GameObject* collection = entry(kFishCollectionPage)) collection->setActive(true);
    GM::gameActive = false;
}

// Has two ways out: back to the level-complete page when unlockFish opened the unlock over it,
// otherwise back to page 0 with play running again.
void UIHandlerBase::CloseFishSelection() {
    if (showFishUnlockOnLc) {
        // Opened over the level-complete page, which stays.
        if (kFishCollectionPage < int(pages.size()) && pages[kFishCollectionPage])
            pages[kFishCollectionPage]->setActive(false);
        // Cleared so that it counts for one closing only. gameActive stays false on this path,
        // since the level is already over.
        showFishUnlockOnLc = false;
        return;
    }
    ShowPage(kMenuPage);
    GM::gameActive = true;
}

// Pausing is a flag plus a page; the engine clock's time scale is not changed here. ResumeGame
// reverses both steps.
void UIHandlerBase::PauseGame() {
    GM::isPause = true;
    ShowPage(kPausePage);
}

void UIHandlerBase::ResumeGame() {
    GM::isPause = false;
    ShowPage(kMenuPage);
}

// Without a scene manager the current scene stays, but whatever the caller changed first, such as
// StartPageIndex or the retry count, remains changed.
void UIHandlerBase::leaveTo(const std::string& scene) {
    auto* scenes = engine().system<engine::SceneManager>();
    if (!scenes) {
        engine::logError("UIHandlerBase: no scene manager to load \"", scene, "\"");
        return;
    }
    scenes->loadScene(scene);
}

// Goes through the menu scene, with StartPageIndex 5 where GoMenu uses 0. OnlyRetry is the one
// that reloads the level in place. The time scale belongs to the engine's clock, so it is set back
// to 1 before leaving.
void UIHandlerBase::Retry() {
    engine().clock().setTimeScale(1);
    ++totalRetries;
    StartPageIndex = kMenuStartOnLevelMap;
    if (engine::GameObject* loading = world().find(kLoadingPageName)) world().destroy(loading);
    leaveTo(kMenuScene);
}

void UIHandlerBase::GoMenu() {
    StartPageIndex = kMenuPage;
    engine().clock().setTimeScale(1);
    if (engine::GameObject* loading = world().find(kLoadingPageName)) world().destroy(loading);
    leaveTo(kMenuScene);
}

// Reloads the active scene by its name, without passing through the menu, and counts as a retry
// just as Retry does.
void UIHandlerBase::OnlyRetry() {
    engine::logError("currentLvl", LevelProgress::currentLevel);
    // The same level again, whichever it was (a replay from the map too).
    LevelProgress::chosenLevel = LevelProgress::currentLevel;
    engine().clock().setTimeScale(1);
    ++totalRetries;
    if (auto* scenes = engine().system<engine::SceneManager>())
        scenes->loadScene(scenes->activeScene().name);
    else
        engine::logError("UIHandlerBase: no scene manager to reload the scene");
    StartPageIndex = kMenuPage;
}

void UIHandlerBase::SoundOn() {
    if (SoundManager* sound = soundManager()) {
        sound->EnableSounds();
        sound->EnableMusic();
    }
    // Runs even when there is no sound manager, so the button is refreshed either way.
    CheckSoundBtn();
}

void UIHandlerBase::SoundOff() {
    if (SoundManager* sound = soundManager()) {
        sound->DisableMusic();
        sound->DisableSounds();
    }
    CheckSoundBtn();
}

}  // namespace game
