#include "AutoPlayer.h"

#include <unistd.h>

#include <fstream>

#include "Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelScripts.h"
#include "screens/UIHandlerBase.h"
#include "state/GameManagerStatics.h"
#include "state/LevelSelectionHandlerStatics.h"

namespace app {

namespace {

// A play that reaches neither page in this long is stuck (water held, a pipe astray).
constexpr double kStuckSeconds = 40.0;
// Nothing to do for this long: something covers the level (a prompt, a collection page).
constexpr double kIdleSeconds = 6.0;
// A step that cannot be done for this long is dropped.
constexpr double kStepPatience = 4.0;
// Buttons that close whatever may cover the level, tried in turn when idle.
const char* const kClosers[] = {"FishBackBtn", "ResumeBtn",    "CloseBtn", "OkBtn",        "ContinueBtn",
                                "NoThanksBtn", "RateLaterBtn", "StayBtn",  "ChestBackBtn", "SeeFishBtn",
                                "NextBtn",     "BonusNextBtn", "RetryBtn"};

}  // namespace

AutoPlayer::AutoPlayer(Runtime& runtime, std::uint64_t seed, int reportFd)
    : runtime_(runtime), random_(seed), reportFd_(reportFd) {
    idleSince_ = now();
}

double AutoPlayer::now() const {
    return runtime_.engine().clock().unscaledTime();
}

long AutoPlayer::residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

bool AutoPlayer::tap(const std::string& uiName) {
    // A button still locked (a page's buttons unlock after their entry) would swallow the tap.
    for (engine::GameObject* object : runtime_.engine().world().objects()) {
        if (!object || object->name() != uiName || !object->activeInHierarchy()) continue;
        auto* button = object->getComponent<engine::Button>();
        if (button && !button->interactable()) return false;
    }
    const auto centre = runtime_.ui().objectCentre(uiName);
    if (!centre) return false;
    runtime_.input().injectPointerDown(*centre);
    runtime_.input().injectPointerUp(*centre);
    return true;
}

bool AutoPlayer::pageShown(int index) const {
    const game::UIHandlerBase* ui = game::UIHandlerBase::Instance;
    if (!ui || index < 0 || index >= int(ui->pages.size()) || !ui->pages[std::size_t(index)]) return false;
    return ui->pages[std::size_t(index)]->activeInHierarchy();
}

bool AutoPlayer::levelReady() const {
    const game::GameManager* level = game::GameManager::Instance;
    return level && level->currentLevelObject() && game::GameManagerStatics::gameActive &&
           !game::GameManagerStatics::levelFinished && !game::GameManagerStatics::isPause && pageShown(0);
}

void AutoPlayer::then(double wait, std::string what, std::function<bool()> act) {
    if (steps_.empty()) {
        stepDue_ = now() + wait;
        stepTriedSince_ = -1;
    }
    steps_.push_back({wait, std::move(what), std::move(act)});
}

void AutoPlayer::afterFrame() {
    const double t = now();
    if (t + 1e-9 >= double(nextMinute_) * 60.0) {
        logMinute();
        ++nextMinute_;
    }

    // A level starts (the scene's first, a next in place, a retry's reload): its scripts are timed
    // from its start, so the attempt begins here.
    const game::GameManager* manager = game::GameManager::Instance;
    engine::GameObject* level = manager ? manager->currentLevelObject().get() : nullptr;
    if (level && (!lastLevel_ || lastLevel_.get() != level)) {
        lastLevel_ = engine::Ref<engine::GameObject>(level);
        steps_.clear();
        stepTriedSince_ = -1;
        playing_ = false;
        idleSince_ = t;
        planPlay();
        return;
    }

    if (!steps_.empty()) {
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
        return;
    }

    if (playing_) {
        idleSince_ = t;
        if (game::GameManagerStatics::completesCount > completesBefore_ &&
            pageShown(game::GameManager::kLevelCompletePage)) {
            playing_ = false;
            ++counts_.completes;
            if (reportFd_ >= 0) {
                const std::string line = "autoplay complete " +
                                         std::to_string(game::LevelSelectionHandlerStatics::currentLevel) +
                                         "\n";
                if (::write(reportFd_, line.data(), line.size()) < 0) reportFd_ = -1;
            }
            planComplete();
        } else if (pageShown(game::GameManager::kLevelFailPage)) {
            playing_ = false;
            ++counts_.fails;
            planRetry(false);
        } else if (t - playStart_ > kStuckSeconds) {
            playing_ = false;
            ++counts_.stuck;
            planRetry(true);
        }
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
    // The last level has no next one: it is only lost and retried.
    const game::GameManager* manager = game::GameManager::Instance;
    const bool last =
        manager && game::LevelSelectionHandlerStatics::currentLevel >= int(manager->levelsList.size());
    const bool win = !last && chance(random_) < 0.7;
    then(0.0, win ? "winning play" : "losing play", [this, win] {
        if (!game::GameManager::Instance || !game::GameManager::Instance->currentLevelObject()) return false;
        engine::GameObject* level = game::GameManager::Instance->currentLevelObject().get();
        auto* scripts = level->getComponent<game::LevelScripts>();
        const std::string text = scripts ? (win ? scripts->winScript : scripts->loseScript) : std::string();
        std::string error;
        auto script =
            engine::InputScript::parse(text, level->name() + (win ? " winScript" : " loseScript"), error);
        if (script) {
            engine::Ref<engine::GameObject> levelRef(level);
            runtime_.input().playScript(
                std::move(*script), [levelRef](std::string_view name) -> std::optional<engine::Vec2> {
                    engine::GameObject* object = levelRef ? levelRef->findDescendant(name) : nullptr;
                    engine::Camera* camera = engine::Camera::main();
                    if (!object || !camera) return std::nullopt;
                    return camera->worldToCanvas(object->transform().position());
                });
        } else {
            // Left alone, the play ends as stuck and is retried.
            engine::logWarning("autoplay: ", level->name(), " has no usable script: ", error);
        }
        completesBefore_ = game::GameManagerStatics::completesCount;
        playStart_ = now();
        playing_ = true;
        ++counts_.plays;
        return true;
    });
}

void AutoPlayer::planComplete() {
    // The page's coins reach the wallet 4.5 s after it shows.
    then(5.5, "chest or next", [this] {
        const game::UIHandlerBase* ui = game::UIHandlerBase::Instance;
        if (ui && ui->chestBtn && ui->chestBtn->activeInHierarchy()) {
            if (!tap(ui->chestBtn->name())) return false;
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

void AutoPlayer::planRetry(bool fromPause) {
    if (fromPause) then(0.2, "pause to retry", [this] { return tap("PauseBtn"); });
    then(1.6, "retry", [this] {
        if (!tap("RetryBtn")) return false;
        ++counts_.retries;
        return true;
    });
    then(1.5, "settle", [] { return true; });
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
    const game::UIHandlerBase* ui = game::UIHandlerBase::Instance;
    engine::logInfo("autoplay: nothing to play and nothing to close; page ", ui ? ui->currentPageIndex : -1,
                    ", buttons:", buttons);
}

void AutoPlayer::logMinute() {
    engine::logInfo("autoplay: minute ", nextMinute_, ", resident ", residentKiB(), " KiB, plays ",
                    counts_.plays, ", completes ", counts_.completes, ", fails ", counts_.fails, ", stuck ",
                    counts_.stuck, ", retries ", counts_.retries, ", chests ", counts_.chests, ", pauses ",
                    counts_.pauses, ", fish pages ", counts_.fishPages, ", level ",
                    game::LevelSelectionHandlerStatics::currentLevel);
}

}  // namespace app
