#include "AutoPlayer.h"

#include <unistd.h>

#include <fstream>

#include "Runtime.h"
#include "TapTargets.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelScripts.h"
#include "screens/ScreenPages.h"
#include "screens/UiHandler.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/LogText.h"

namespace app {

namespace {

// A play that reaches neither page in this long is stuck (water held, a pipe astray).
constexpr double kStuckSeconds = 40.0;
// Nothing to do for this long: something covers the level (a collection page, an unknown page).
constexpr double kIdleSeconds = 6.0;
// A step that cannot be done for this long is dropped.
constexpr double kStepPatience = 4.0;
// The level scene's continue offer after a failure.
constexpr int kPreFailPage = 8;
// Buttons that close whatever may cover the level, tried in turn when idle.
const char* const kClosers[] = {"FishBackBtn",  "ResumeBtn", "CloseBtn", "OkBtn",        "NoThanksBtn",
                                "ChestBackBtn", "BackBtn",   "NextBtn",  "BonusNextBtn", "RetryBtn",
                                "EndMapBtn",    "PlayBtn",   "StayBtn",  "ExitNoBtn",    "MGCloseBtn"};

}  // namespace

AutoPlayer::AutoPlayer(Runtime& runtime, std::uint64_t seed, int reportFd)
    : runtime_(runtime), random_(seed), reportFd_(reportFd), interruptions_(runtime) {
    idleSince_ = lastFrame_ = now();
}

AutoPlayer::~AutoPlayer() {
    engine::logInfo(game::LogText::autoplayStoppedAfter, long(now()), " s", countsText());
}

double AutoPlayer::now() const {
    return runtime_.engine().clock().unscaledTime();
}

// The first two fields of statm are the total and the resident size, both in pages. With 4096-byte
// pages the factor is 4, so 2500 resident pages give 10000 KiB. Returns 0 if the file can't be
// read.
long AutoPlayer::residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

bool AutoPlayer::tap(const std::string& uiName) {
    // A button still locked (a page's buttons unlock after their entry) or covered would swallow the tap.
    return Interruptions::tap(runtime_, uiName);
}

bool AutoPlayer::pageShown(int index) const {
    const game::UiHandler* ui = game::UiHandler::instance();
    if (!ui || !ui->pageSwitch.page(index)) return false;
    return ui->pageSwitch.page(index)->activeInHierarchy();
}

bool AutoPlayer::levelReady() const {
    const game::GameManager* level = game::GameManager::instance();
    return level && level->currentLevelObject() && game::LevelPlayState::gameActive &&
           !game::LevelPlayState::levelFinished && !game::LevelPlayState::isPause && pageShown(0);
}

// Queues a step. Its wait runs from now if the queue is empty, otherwise from the moment the step
// before it ends. A step may call this from its own act: it is still at the front then, so the new
// step goes behind it and gets its due time when the acting one is popped.
void AutoPlayer::then(double wait, std::string what, std::function<bool()> act) {
    if (steps_.empty()) {
        stepDue_ = now() + wait;
        stepTriedSince_ = -1;
    }
    steps_.push_back({wait, std::move(what), std::move(act)});
}

void AutoPlayer::hold(double seconds) {
    // What the player waits out does not count against the plan's waits and patience.
    stepDue_ += seconds;
    if (stepTriedSince_ >= 0) stepTriedSince_ += seconds;
    playStart_ += seconds;
    idleSince_ += seconds;
}

void AutoPlayer::afterFrame() {
    const double t = now();
    const double frame = t - lastFrame_;
    lastFrame_ = t;
    if (t + 1e-9 >= double(nextMinute_) * 60.0) {
        logMinute();
        ++nextMinute_;
    }
    if (interruptions_.answer()) {
        hold(frame);
        return;
    }
    if (levelStarted(t)) return;
    if (!steps_.empty()) {
        runStep(t);
        return;
    }
    if (!game::GameManager::instance()) {
        // The menu scene: the level map starts a level, the main menu opens the map.
        planMenu();
        if (steps_.empty() && t - idleSince_ > kIdleSeconds) unblock();
        return;
    }
    if (playing_) {
        watchPlay(t);
        return;
    }
    if (levelReady()) {
        // The level's attempt was spoilt (a page covered it): start the level again.
        idleSince_ = t;
        planRetry(true);
        return;
    }
    if (t - idleSince_ > kIdleSeconds) unblock();
}

bool AutoPlayer::levelStarted(double t) {
    // A level starts (the scene's first, a next in place, a retry's reload): its scripts are timed
    // from its start, so the attempt begins here.
    const game::GameManager* manager = game::GameManager::instance();
    engine::GameObject* level = manager ? manager->currentLevelObject().get() : nullptr;
    if (!level || (lastLevel_ && lastLevel_.get() == level)) return false;
    lastLevel_ = engine::Ref<engine::GameObject>(level);
    steps_.clear();
    stepTriedSince_ = -1;
    playing_ = false;
    idleSince_ = t;
    planPlay();
    return true;
}

void AutoPlayer::runStep(double t) {
    idleSince_ = t;
    if (t + 1e-9 < stepDue_) return;
    if (stepTriedSince_ < 0) stepTriedSince_ = t;
    Step& step = steps_.front();
    const bool done = step.act();
    if (!done && t - stepTriedSince_ < kStepPatience) return;
    if (!done) engine::logWarning("autoplay: gave up on ", step.what);
    steps_.pop_front();
    stepTriedSince_ = -1;
    if (!steps_.empty()) stepDue_ = t + steps_.front().wait;
}

void AutoPlayer::watchPlay(double t) {
    idleSince_ = t;
    if (game::LevelPlayState::completesCount > completesBefore_ &&
        pageShown(game::GameManager::kLevelCompletePage)) {
        playing_ = false;
        ++counts_.completes;
        reportComplete();
        planComplete();
    } else if (pageShown(game::GameManager::kLevelFailPage)) {
        playing_ = false;
        ++counts_.fails;
        planRetry(false);
    } else if (pageShown(kPreFailPage)) {
        playing_ = false;
        planFailure();
    } else if (t - playStart_ > kStuckSeconds) {
        playing_ = false;
        ++counts_.stuck;
        planRetry(true);
    }
}

void AutoPlayer::reportComplete() {
    if (reportFd_ < 0) return;
    const std::string line =
        game::LogText::autoplayComplete + std::to_string(game::LevelProgress::currentLevel) + "\n";
    if (::write(reportFd_, line.data(), line.size()) < 0) reportFd_ = -1;
}

void AutoPlayer::planPlay() {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (chance(random_) < 0.12) {
        // This attempt only visits pages: now and then the fish collection, the pause page, then
        // the level again from the pause page.
        then(0.1, "wait for the level", [this] { return levelReady(); });
        if (chance(random_) < 0.5) {
            then(0.3, "fish collection", [this] { return tap("FishBtn"); });
            then(1.5, "fish collection back", [this] {
                if (!tap("FishBackBtn")) return false;
                ++counts_.fishPages;
                return true;
            });
            then(0.8, "wait for the level", [this] { return levelReady(); });
        }
        then(0.3, "pause", [this] { return tap("PauseBtn"); });
        then(1.6, "resume", [this] {
            if (!tap("ResumeBtn")) return false;
            ++counts_.pauses;
            return true;
        });
        then(0.8, "pause to retry", [this] { return levelReady() && tap("PauseBtn"); });
        then(1.6, "retry", [this] {
            if (!tap("RetryBtn")) return false;
            ++counts_.retries;
            return true;
        });
        return;
    }
    const bool win = chance(random_) < 0.7;
    then(0.0, win ? "winning play" : "losing play", [this, win] {
        if (!game::GameManager::instance() || !game::GameManager::instance()->currentLevelObject())
            return false;
        engine::GameObject* level = game::GameManager::instance()->currentLevelObject().get();
        auto* scripts = level->getComponent<game::LevelScripts>();
        const std::string text = scripts ? (win ? scripts->winScript : scripts->loseScript) : std::string();
        std::string error;
        auto script =
            engine::InputScript::parse(text, level->name() + (win ? " winScript" : " loseScript"), error);
        if (script) {
            Runtime& runtime = runtime_;
            runtime_.input().playScript(std::move(*script), [&runtime](std::string_view name) {
                return tapTargetOnCanvas(runtime, name);
            });
        } else {
            // Left alone, the play ends as stuck and is retried.
            engine::logWarning("autoplay: ", level->name(), " has no usable script: ", error);
        }
        completesBefore_ = game::LevelPlayState::completesCount;
        playStart_ = now();
        playing_ = true;
        ++counts_.plays;
        return true;
    });
}

void AutoPlayer::planComplete() {
    // The page's coins reach the wallet 4.5 s after it shows.
    then(5.5, "chest or next", [this] {
        const game::UiHandler* ui = game::UiHandler::instance();
        if (ui && ui->complete.chestBtn && ui->complete.chestBtn->activeInHierarchy()) {
            if (!tap(ui->complete.chestBtn->name())) return false;
            then(0.8, "chest 2", [this] { return tap("Chest2"); });
            then(0.4, "chest 5", [this] { return tap("Chest5"); });
            then(0.4, "chest 8", [this] {
                if (!tap("Chest8")) return false;
                ++counts_.chests;
                return true;
            });
            then(2.5, "chest back", [this] { return tap("ChestBackBtn"); });
            then(3.0, "next", [this] { return tap("NextBtn"); });
            then(1.5, "settle", [] { return true; });
            return true;
        }
        if (!tap("NextBtn")) return false;
        then(1.5, "settle", [] { return true; });
        return true;
    });
}

void AutoPlayer::planFailure() {
    // The continue offer: now and then taken for a rewarded video (the level then plays on),
    // else declined for the fail page. Either way the attempt goes on being watched.
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    const bool takeIt = chance(random_) < 0.3;
    then(1.0, takeIt ? "continue" : "no thanks", [this, takeIt] {
        if (!pageShown(kPreFailPage)) {
            playing_ = true;  // the countdown ran out: the fail page is next
            return true;
        }
        if (!tap(takeIt ? "ContinueBtn" : "NoThanksBtn")) return false;
        if (takeIt) {
            ++counts_.continues;
            playStart_ = now();
        }
        playing_ = true;
        return true;
    });
}

void AutoPlayer::planRetry(bool fromPause) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (!fromPause && chance(random_) < 0.25) {
        // After repeated failures the fail page offers a skip for a rewarded video.
        then(1.6, "skip or retry", [this] {
            if (tap("SkipBtn")) {
                ++counts_.skips;
                return true;
            }
            if (!tap("RetryBtn")) return false;
            ++counts_.retries;
            return true;
        });
        then(1.5, "settle", [] { return true; });
        return;
    }
    if (fromPause) then(0.2, "pause to retry", [this] { return tap("PauseBtn"); });
    then(1.6, "retry", [this] {
        if (!tap("RetryBtn")) return false;
        ++counts_.retries;
        return true;
    });
    then(1.5, "settle", [] { return true; });
}

void AutoPlayer::planMenu() {
    if (!steps_.empty()) return;
    if (runtime_.scenes().activeScene().name != game::ScreenPages::kMenuScene) return;
    if (pageShown(game::ScreenPages::kLevelMapPage)) {
        // The strip slides to the newest level first; then one of the open levels is played.
        then(1.5, "a level on the map", [this] {
            std::vector<std::string> open;
            for (int level = 1; level <= 40; ++level)
                if (Interruptions::tappable(runtime_, "Level" + std::to_string(level)))
                    open.push_back("Level" + std::to_string(level));
            if (open.empty()) return false;
            std::uniform_int_distribution<std::size_t> pick(0, open.size() - 1);
            if (!tap(open[pick(random_)])) return false;
            ++counts_.replays;
            return true;
        });
    } else if (pageShown(0)) {
        then(1.0, "play", [this] { return tap("PlayBtn"); });
    }
}

void AutoPlayer::unblock() {
    idleSince_ = now();
    const std::size_t count = sizeof kClosers / sizeof kClosers[0];
    for (std::size_t i = 0; i < count; ++i) {
        const char* name = kClosers[(std::size_t(closer_) + i) % count];
        if (tap(name)) {
            engine::logInfo("autoplay: nothing to play, tapped ", name);
            closer_ = int((std::size_t(closer_) + i + 1) % count);
            return;
        }
    }
    std::string buttons;
    for (engine::GameObject* object : runtime_.engine().world().objects()) {
        auto* button = object ? object->getComponent<engine::Button>() : nullptr;
        if (button && object->activeInHierarchy() && button->interactable()) buttons += " " + object->name();
    }
    const game::UiHandler* ui = game::UiHandler::instance();
    engine::logInfo("autoplay: nothing to play and nothing to close; page ",
                    ui ? ui->pageSwitch.currentPageIndex : -1, ", buttons:", buttons);
}

std::string AutoPlayer::countsText() const {
    const Counts& c = counts_;
    const Interruptions::Counts& i = interruptions_.counts();
    return ", plays " + std::to_string(c.plays) + ", completes " + std::to_string(c.completes) + ", fails " +
           std::to_string(c.fails) + ", stuck " + std::to_string(c.stuck) + ", retries " +
           std::to_string(c.retries) + ", chests " + std::to_string(c.chests) + ", pauses " +
           std::to_string(c.pauses) + ", fish pages " + std::to_string(c.fishPages) + ", continues " +
           std::to_string(c.continues) + ", skips " + std::to_string(c.skips) + ", replays " +
           std::to_string(c.replays) + ", ads seen " + std::to_string(i.adsSeen) + ", ads closed " +
           std::to_string(i.adsClosed) + ", rewarded watched " + std::to_string(i.rewardedWatched) +
           ", welcome pages " + std::to_string(i.welcomePages) + ", prompts " + std::to_string(i.prompts) +
           ", end pages " + std::to_string(i.endPages) + ", level " +
           std::to_string(game::LevelProgress::currentLevel);
}

void AutoPlayer::logMinute() {
    engine::logInfo(game::LogText::autoplayMinute, nextMinute_, ", resident ", residentKiB(), " KiB",
                    countsText());
}

}  // namespace app
