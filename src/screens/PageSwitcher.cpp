/*
 * Swaps the visible page of a screen and then runs what belongs to the new one. A call to show
 * starts switchRoutine as a coroutine on the owning component; it sends the active pages out,
 * waits, brings the requested page in and hands the index to runActions. That last step picks
 * music and an orchestrator report by index and by whether the level scene is active. The page
 * list and the two index fields are public state shared with the owner.
 */
#include "screens/PageSwitcher.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"
#include "levelplay/Orchestrator.h"
#include "screens/ActiveScene.h"
#include "screens/UIBase.h"
#include "state/LevelProgress.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

PageSwitcher::PageSwitcher(engine::Component& owner) : owner_(owner) {}

// The lower bound is tested before the cast, since -1 as a size_t would be a huge index.
engine::GameObject* PageSwitcher::page(int index) const {
    return index >= 0 && index < int(pages.size()) ? pages[std::size_t(index)].get() : nullptr;
}

void PageSwitcher::setText(int index, std::string_view object, const std::string& text) const {
    engine::GameObject* shown = page(index);
    if (!shown) return;
    if (auto* found = shown->findDescendant(object))
        if (auto* label = found->getComponent<engine::Text>()) label->text = text;
}

// The assigned player wins over the scene's own; runActions tests the result for null before using
// it.
SoundManager* PageSwitcher::sound() const {
    if (SoundManager* own = soundManager.get()) return own;
    return SoundManager::instance();
}

void PageSwitcher::show(int index, float delay) {
    owner_.startCoroutine(switchRoutine(index, delay));
}

engine::Task PageSwitcher::switchRoutine(int index, float delay) {
    // Set before the wait, so it names the requested page while that page may still be hidden, and
    // it keeps even an index outside the list.
    currentPageIndex = index;
    engine::logInfo(LogText::showPage, index);
    for (int i = 0; i < int(pages.size()); ++i) {
        engine::GameObject* leaving = pages[std::size_t(i)].get();
        if (!leaving || !leaving->activeSelf()) continue;
        // A page with a UIBase animates out and hides itself later, so it may still be active when
        // the wait below ends; one without disappears at once.
        if (auto* ui = leaving->getComponent<UIBase>())
            ui->TweenOutAllElements();
        else
            leaving->setActive(false);
        lastPageIndex = i;
    }

    // Never within the call that starts the switch, even without a delay.
    if (delay > 0)
        co_await engine::wait::seconds(delay);
    else
        co_await engine::wait::nextFrame();

    // An index outside the list ends here, with the old pages sent out and no actions run. An
    // empty entry inside the list shows nothing but still gets its actions.
    if (index < 0 || index >= int(pages.size())) co_return;
    if (engine::GameObject* coming = page(index)) {
        // A page still leaving from an earlier switch stays: its hide is called off and it comes
        // back in, so a quick back-and-forth never ends on a blank screen.
        auto* ui = coming->getComponent<UIBase>();
        if (!(coming->activeSelf() && ui && ui->CancelHide())) coming->setActive(true);
    }
    runActions(index);
}

// Scene and level are read once, after the wait and before onMainPage, so a level changed by that
// callback does not reach this report.
void PageSwitcher::runActions(int index) {
    const bool levelScene = inLevelScene();
    const int level = LevelProgress::currentLevel;
    SoundManager* music = sound();
    Orchestrator* orchestrator = Orchestrator::instance();
    auto play = [music](int clip, bool loop) {
        if (music) music->PlayBgOf(clip, loop, 0);
    };
    auto report = [orchestrator, level](PageType page, int score) {
        if (orchestrator) orchestrator->RunActions(page, level, score);
    };
    auto bestScore = [] { return Prefs::get(SavedKeys::bestScore); };

    switch (index) {
        case 0:
            if (onMainPage) onMainPage();
            play(SoundClips::kMusicMain, true);
            report(levelScene ? PageType::InGame : PageType::Menu, 0);
            break;
        case 1:
            if (levelScene) {
                play(SoundClips::kMusicSecond, false);
                report(PageType::LF, bestScore());
            } else {
                play(SoundClips::kMusicSecond, true);
            }
            break;
        case 2:
            engine::logInfo(LogText::pageShown(activeSceneName(), index));
            if (levelScene) {
                play(SoundClips::kMusicLevelComplete, false);
                const int best = bestScore();
                engine::logInfo(LogText::levelUnlocked(level, best));
                report(PageType::LCPage, best);
            }
            break;
        // Page 3 acts only in the level scene, pages 4 and 5 only outside it; otherwise the music
        // is left as it is.
        case 3:
            if (levelScene) {
                report(PageType::Upgrade, 0);
                if (music) music->StopBgM();
            }
            break;
        case 4:
            if (!levelScene) {
                play(SoundClips::kMusicSecond, false);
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

}  // namespace game
