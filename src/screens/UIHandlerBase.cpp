/*
 * Sets up a scene's screen controller and switches its pages. Creation publishes the controller,
 * syncs the sound buttons and registers the button commands; the start then opens StartPageIndex.
 * The ShowPage overloads and the "ShowPage" command all lead to ShowPageFun, which runs
 * showPageRoutine as a coroutine: active pages leave, a wait follows, the new page comes in and
 * postSwitchActions sets its music and report. The routine works on the shared page list and
 * records the switch in currentPageIndex and lastPageIndex.
 */
#include "screens/UIHandlerBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"
#include "levelplay/Orchestrator.h"
#include "screens/ActiveScene.h"
#include "screens/UIBase.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

UIHandlerBase::UIHandlerBase() = default;
UIHandlerBase::~UIHandlerBase() = default;

void UIHandlerBase::onCreate() {
    // Instance and the registration made by setInstance are a pair; onDestroy gives up both.
    Instance = this;
    setInstance(this);
    CheckSoundBtn();
    registerPageCommands();
    registerResultCommands();
}

// Without a UI system the command is not registered, and pages can be switched only from code.
void UIHandlerBase::registerPageCommands() {
    auto* ui = engine::UiSystem::of(engine());
    if (!ui) return;
    // "ShowPage(4)" on a button switches to page 4; "ShowPage(4,0.5)" after half a second.
    ui->commands().add(
        "ShowPage",
        [this](const engine::CommandCall& call) {
            const std::string_view arg = call.argument;
            const auto comma = arg.find(',');
            // The call is copied so that its own argInt and argFloat can parse one part of the
            // argument: "4,0.5" gives "4" here and "0.5" below. Without a comma, substr takes the
            // whole text.
            engine::CommandCall indexPart = call;
            indexPart.argument = arg.substr(0, comma);
            const auto index = indexPart.argInt();
            if (!index) {
                engine::logError("ShowPage: \"", arg, "\" is not a page index");
                return;
            }
            float delay = 0;
            if (comma != std::string_view::npos) {
                engine::CommandCall delayPart = call;
                delayPart.argument = arg.substr(comma + 1);
                const auto d = delayPart.argFloat();
                // A bad or negative delay drops the whole command instead of switching at once.
                if (!d || *d < 0) {
                    engine::logError("ShowPage: \"", arg, "\" has no usable delay");
                    return;
                }
                delay = *d;
            }
            // The index range is not checked here; showPageRoutine deals with an index outside the
            // list.
            ShowPageFun(*index, delay);
        },
        lifetime());
}

void UIHandlerBase::onStart() {
    totalFails = 0;
    // This compares the whole scene name, while inLevelScene accepts a name that merely contains
    // GameSceneName.
    if (activeSceneName() == GameSceneName && testVideoButton) testVideoButton->setActive(false);
    engine::logInfo(" StartPageIndex ", StartPageIndex);
    ShowPageFun(StartPageIndex, 0);
}

void UIHandlerBase::onDestroy() {
    // Cleared only while it still points here, so a controller that has already taken over
    // Instance keeps it.
    if (Instance == this) Instance = nullptr;
    clearInstance(this);
}

bool UIHandlerBase::inLevelScene() {
    return activeSceneName().find(GameSceneName) != std::string::npos;
}

// The player assigned to this controller comes first, then the shared one; postSwitchActions tests
// the result for null.
SoundManager* UIHandlerBase::soundManager() const {
    if (SoundManager* own = _soundManager.get()) return own;
    return SoundManager::obj;
}

void UIHandlerBase::ShowPage(int index) {
    ShowPageFun(index, 0);
}

void UIHandlerBase::ShowPage(int index, float delay) {
    ShowPageFun(index, delay);
}

void UIHandlerBase::ShowPageFun(int index, float delay) {
    startCoroutine(showPageRoutine(index, delay));
}

engine::Task UIHandlerBase::showPageRoutine(int index, float delay) {
    // Changes at the request, not at the arrival: during a delay it already names the coming page.
    currentPageIndex = index;
    engine::logInfo("ShowPageFun ", index);
    for (int i = 0; i < int(pages.size()); ++i) {
        engine::GameObject* page = pages[i].get();
        if (!page || !page->activeSelf()) continue;
        // The UIBase branch only starts the way out and the page hides itself later, which is why
        // the arrival below has to handle a page that is still active.
        if (auto* ui = page->getComponent<UIBase>())
            ui->TweenOutAllElements();
        else
            page->setActive(false);
        // Indexes rise, so with pages 2 and 6 both active this ends as 6; with no active page the
        // earlier value stays.
        lastPageIndex = i;
    }

    // Never within the call that starts the switch, even without a delay.
    if (delay > 0)
        co_await engine::wait::seconds(delay);
    else
        co_await engine::wait::nextFrame();

    // For an index outside the list the old pages have already been sent out, and neither a page
    // nor its actions follow. An empty entry skips only the showing.
    if (index < 0 || index >= int(pages.size())) co_return;
    if (engine::GameObject* page = pages[index].get()) {
        // A page still leaving from an earlier switch stays: its hide is called off and it comes
        // back in, so a quick back-and-forth never ends on a blank screen.
        auto* ui = page->getComponent<UIBase>();
        if (!(page->activeSelf() && ui && ui->CancelHide())) page->setActive(true);
    }
    postSwitchActions(index);
}

// Runs after the wait, so scene, level and best score are those of the moment the page arrives.
// The index table matches the one in PageSwitcher::runActions, so a change to one usually concerns
// the other.
void UIHandlerBase::postSwitchActions(int index) {
    const bool levelScene = inLevelScene();
    const int level = LevelProgress::currentLevel;
    SoundManager* sound = soundManager();
    Orchestrator* orchestrator = Orchestrator::instance();
    auto music = [sound](int clip, bool loop) {
        if (sound) sound->PlayBgOf(clip, loop, 0);
    };
    auto report = [orchestrator, level](PageType page, int score) {
        if (orchestrator) orchestrator->RunActions(page, level, score);
    };
    auto bestScore = [] { return Prefs::get(SavedKeys::bestScore); };

    switch (index) {
        case 0:
            // Coming to page 0 starts the count of continues afresh, in the level scene and
            // elsewhere alike.
            totalContinues = 0;
            music(SoundClips::kMusicMain, true);
            report(levelScene ? PageType::InGame : PageType::Menu, 0);
            break;
        case 1:
            if (levelScene) {
                music(SoundClips::kMusicSecond, false);
                report(PageType::LF, bestScore());
            } else {
                music(SoundClips::kMusicSecond, true);
            }
            break;
        case 2:
            engine::logInfo("current Scene ", activeSceneName(), " pageIndex ", index);
            if (levelScene) {
                music(SoundClips::kMusicLevelComplete, false);
                // Read once, so the log and the report carry the same score.
                const int best = bestScore();
                engine::logInfo("unlocked ", level, " best Score ", best);
                report(PageType::LCPage, best);
            }
            break;
        case 3:
            if (levelScene) {
                report(PageType::Upgrade, 0);
                if (sound) sound->StopBgM();
            }
            break;
        case 4:
            // In the level scene, index 4 changes no music and sends no report.
            if (!levelScene) {
                music(SoundClips::kMusicSecond, false);
                report(PageType::LvlSelection, bestScore());
            }
            break;
        case 5:
            if (!levelScene) report(PageType::Upgrade, bestScore());
            break;
        default:
            break;
    }
}

// Either button may be unset; when both exist, exactly one is switched on.
void UIHandlerBase::CheckSoundBtn() {
    if (sounOn) sounOn->setActive(!SoundManager::soundMuted);
    if (soundOff) soundOff->setActive(SoundManager::soundMuted);
}

}  // namespace game
