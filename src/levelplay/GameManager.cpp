#include "levelplay/GameManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "feedback/EventSound.h"
#include "feedback/Haptics.h"
#include "feedback/SoundTable.h"
#include "levelplay/Fish.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/HelpHandler.h"
#include "levelplay/LevelArt.h"
#include "levelplay/LevelDisplay.h"
#include "levelplay/LevelScripts.h"
#include "levelplay/Orchestrator.h"
#include "levelplay/PinTouch.h"
#include "levelplay/WaterTrigger.h"
#include "state/ChestKeys.h"
#include "state/LevelProgress.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "state/ScreenState.h"
#include "wallet/StoreManager.h"

namespace game {
namespace {

int& currentLevel() {
    return LevelProgress::currentLevel;
}

// The page switch lives on the scene's display; the controller's own reference is the fallback
// while that is not created yet.
LevelDisplay* display(const engine::Ref<LevelDisplay>& own) {
    if (LevelDisplay* shown = LevelDisplay::instance()) return shown;
    return own.get();
}

}  // namespace

void GameManager::onCreate() {
    instance_ = this;
    registerSceneCommands();
    InitLevel();
    ScreenState::starsCollected = 0;
    // The level number counts from 1 already; one more would report level 1 as level 2 (and spend
    // level 2's one-time start event on it).
    if (auto* orchestrator = Orchestrator::instance())
        orchestrator->RunActions(PageType::InGame, currentLevel(), 0);
}

void GameManager::onEnable() {
    // The numbers match only if InitLevel ran while this object was inactive and left its start to
    // be done here. Clearing the mark afterwards keeps a later re-enable from starting the level
    // again.
    if (pendingBegin_ == levelRun_) startCoroutine(beginSequence(levelRun_));
    pendingBegin_ = -1;
}

void GameManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void GameManager::InitLevel() {
    ++levelRun_;
    // The level the player chose, when it is open; else the newest one reached.
    const int reached = Prefs::get(SavedKeys::challengesDone, currentLevel());
    const int chosen = LevelProgress::chosenLevel;
    currentLevel() = chosen > 0 && chosen <= reached ? chosen : reached;
    // Progress past the last level (a longer list once, or a damaged save) replays the last one.
    if (!levelsList.empty()) currentLevel() = std::clamp(currentLevel(), 1, int(levelsList.size()));
    engine::logDesign(LogText::levelInit, currentLevel());
    isPause = false;
    // Not playable before its begin sequence, whatever the level before left (a pipe win keeps
    // play on to its end).
    gameActive = false;

    for (auto& level : levelsList)
        if (level) level->setActive(false);
    for (auto& level : bLevelsList)
        if (level) level->setActive(false);

    engine::logInfo(" currentLevel:: ", currentLevel() - 1);
    const int index = currentLevel() - 1;
    shownLevel_.reset();
    if (index >= 0 && index < static_cast<int>(levelsList.size()) && levelsList[std::size_t(index)]) {
        shownLevel_ = levelsList[std::size_t(index)];
        shownLevel_->setActive(true);
    } else {
        // A saved level beyond the list (or a gap in it): show nothing rather than crash.
        engine::logError("GameManager: no level object for level ", currentLevel(), " (", levelsList.size(),
                         " levels)");
    }

    applyLevelWaterType();
    // After the water type: a shape the level's water falls through is drawn as a grate.
    if (shownLevel_) LevelArt::apply(*shownLevel_.get());
    // The goal's counts of an earlier level must not reach into this one before play counts its
    // own water (a fail, then another level from the map).
    WaterTrigger::ClearCounts();

    const std::string label = "LEVEL " + std::to_string(currentLevel());
    if (levelDisplay) levelDisplay->showLevelLabel(label);

    if (isActiveAndEnabled())
        startCoroutine(beginSequence(levelRun_));
    else
        pendingBegin_ = levelRun_;  // called from onCreate: onEnable follows at once

    if (levelDisplay) {
        levelDisplay->HideStars();
        levelDisplay->ShowStoredKeys();
    }

    fishDisplay.reset(world().findObjectOfType<FishesHandler>());
    if (fishDisplay) fishDisplay->SetupFish();

    MakeFishSad();

    if (levelDisplay) {
        levelDisplay->FadeInGame();
        levelDisplay->ShowFishBtn(true);
    }
}

engine::Task GameManager::beginSequence(int run) {
    co_await engine::wait::seconds(1.0);
    // A newer InitLevel has its own sequence; this one must not start that level early.
    if (run != levelRun_) co_return;
    if (shownLevel_) {
        if (auto* trigger = shownLevel_->getComponentInChildren<WaterTrigger>())
            trigger->InitLevelWaterLevels();
        else
            engine::logError("GameManager: level ", currentLevel(), " has no WaterTrigger");
    }
    if (_helpHandler) _helpHandler->ShowHelps();
    gameActive = true;
    if (shownLevel_) endWatch_.start(*shownLevel_.get());
}

void GameManager::onUpdate(float) {
    auto* input = engine().system<engine::Input>();
    // A press on a button or a panel is not a move in the level.
    if (!input || !input->pointerWentDown() || !gameActive || PinTouch::pointerOnUi(engine())) return;
    float height = 1920.0f;
    if (auto* camera = engine::Camera::main()) height = camera->canvasDimensions().y;
    // Canvas y grows downwards: the height above the bottom edge is height - y.
    const float aboveBottom = height - input->pressPosition().y;
    if (aboveBottom > 0.2f * height && levelDisplay) levelDisplay->ShowFishBtn(false);
}

void GameManager::onFixedUpdate(float dt) {
    if (!gameActive || isPause || levelLost() || levelWon() || !shownLevel_) return;
    const auto verdict = endWatch_.advance(dt);
    if (verdict == LevelEndWatch::Verdict::Playable) return;
    engine::logInfo("GameManager: level ", currentLevel(), " can no longer be won (",
                    verdict == LevelEndWatch::Verdict::AtRest ? "everything used, nothing moves"
                                                              : "too little water left",
                    ")");
    LevelFail(FailCause::Stuck);
}

void GameManager::MakeFishSad() {
    fishMood_.sad();
}

void GameManager::MakeFishVerySad() {
    fishMood_.verySad();
}

void GameManager::switchOffWaterLevelLayer() {
    if (auto* physics = engine().system<engine::PhysicsWorld>())
        physics->setLayerCollision(kWaterLayer, kLevelLayer, false);
    // The layer pair belongs to the physics world, not to the level, so it outlasts a level
    // change. This flag tells applyLevelWaterType that there is something to restore.
    waterLayerOff_ = true;
}

void GameManager::applyLevelWaterType() {
    // The controller's own type is the default; a LevelScripts on the level object with type1 or
    // type2 overrides it.
    levelWaterType_ = _waterType;
    if (shownLevel_)
        if (auto* own = shownLevel_->getComponent<LevelScripts>()) {
            if (own->waterType == LevelScripts::Water::type1) levelWaterType_ = WaterType::type1;
            if (own->waterType == LevelScripts::Water::type2) levelWaterType_ = WaterType::type2;
        }
    // A negative value means the swim width was not narrowed. Otherwise the saved width returns
    // here, so the 1.2 set by MakeFishHappy does not carry over to the next level.
    if (widthBeforeNarrowing_ >= 0.0f) {
        distanceToMove = widthBeforeNarrowing_;
        widthBeforeNarrowing_ = -1.0f;
    }
    // type1: water passes layer 10 for the whole level. type2: layer 10 holds water until the fish
    // is happy, also after a level that switched the pair off.
    if (levelWaterType_ == WaterType::type1) {
        switchOffWaterLevelLayer();
    } else if (waterLayerOff_) {
        if (auto* physics = engine().system<engine::PhysicsWorld>())
            physics->setLayerCollision(kWaterLayer, kLevelLayer, true);
        waterLayerOff_ = false;
    }
}

void GameManager::MakeFishHappy() {
    if (levelLost()) {
        engine::logWarning("GameManager: level ", currentLevel(), " is lost; the fish stays sad");
        return;
    }
    engine::logDesign(LogText::fishHappy);
    // A type2 level holds the water at layer 10 only until the fish is happy; its fish swims a
    // narrower way.
    if (levelWaterType_ == WaterType::type2) {
        if (widthBeforeNarrowing_ < 0.0f) widthBeforeNarrowing_ = distanceToMove;
        distanceToMove = kNarrowSwimWidth;
        switchOffWaterLevelLayer();
    }
    fishMood_.happy(type);
}

void GameManager::LevelFail() {
    LevelFail(FailCause::Hurt);
}

void GameManager::LevelFail(FailCause cause, engine::GameObject* culprit) {
    // One outcome per level: a won level is not lost afterwards, a lost one fails once.
    if (levelWon() || levelLost()) {
        engine::logWarning("GameManager: level ", currentLevel(), " has already ",
                           levelWon() ? "won" : "failed", "; this fail is ignored");
        return;
    }
    failedRun_ = levelRun_;
    failCause_ = cause;
    failCulprit_.reset(culprit);
    isPause = true;
    gameActive = false;
    // A continue needs a fish to save (a bomb takes it) and something to take away; one per try.
    const bool fishAlive = fish && !fish->burnStarted;
    const bool continuable = cause != FailCause::Stuck && fishAlive && continuedRun_ != levelRun_;
    if (auto* ui = display(levelDisplay)) {
        if (continuable)
            ui->Fail();
        else
            ui->FailWithoutContinue(kFailPageDelay);
    }
    Haptics::levelLost();
}

void GameManager::LevelComplete() {
    if (levelLost()) {
        // Water that still reaches the fish after a fail does not undo it; only a continue does.
        engine::logWarning("GameManager: level ", currentLevel(), " is lost; the win is ignored");
        return;
    }
    if (completedRun_ == levelRun_) {
        engine::logWarning("GameManager: level ", currentLevel(), " is already completing");
        return;
    }
    completedRun_ = levelRun_;
    Haptics::levelWon();
    startCoroutine(completeSequence());
}

engine::Task GameManager::completeSequence() {
    fishMood_.stopTweens(false);
    isPause = true;
    ++totalCompletes;
    ++completesCount;
    ++completesForChest;
    ++completesForUpgrade;

    if (chestToOpenLevels > 0 && totalCompletes % chestToOpenLevels == 0) {
        totalCompletes = 0;
        ChestKeys::addKey();
        const int k = ChestKeys::count();
        if (auto* shown = LevelDisplay::instance()) shown->CollectAKey(k - 1);
        co_await engine::wait::seconds(3.0);
    }

    if (auto* orchestrator = Orchestrator::instance()) {
        engine::Ref<GameManager> self(this);
        auto once = std::make_shared<bool>(false);
        orchestrator->ShowRatePopWithCallback(currentLevel() + 1, [self, once] {
            // The popup runs this once; a second call, or one after the scene is gone, does nothing.
            if (*once || !self) return;
            *once = true;
            engine::logInfo("---- RatePopUpFinished");
            self->ShowLevelCompletePage();
        });
    } else {
        engine::logInfo("---- RatePopUpFinished");
        ShowLevelCompletePage();
    }
}

void GameManager::ShowLevelCompletePage() {
    startCoroutine(levelCompletePageSequence());
}

engine::Task GameManager::levelCompletePageSequence() {
    if (levelDisplay) levelDisplay->FadeOutGame();
    co_await engine::wait::seconds(1.2);
    DisableLevels();
    co_await engine::wait::seconds(0.3);

    LevelDisplay* ui = display(levelDisplay);
    if (ui) ui->ShowPage(kLevelCompletePage, 0);
    // Coming back to the result (from the chest page) shows the page as it was left: the score is
    // drawn, the coins paid and the progress bars moved once per level.
    if (LevelDisplay* shown = LevelDisplay::instance(); shown && scoresShownRun_ != levelRun_) {
        scoresShownRun_ = levelRun_;
        shown->ShowScores();
    }

    if (ui)
        ui->showResultButtons(bossLevel > 0 && completesForChest % bossLevel == 0, ChestKeys::count() > 2);
    WaterTrigger::ClearCounts();
}

// Leaves bLevelsList alone, unlike InitLevel, and shownLevel_ keeps pointing to the hidden level.
void GameManager::DisableLevels() {
    for (auto& level : levelsList)
        if (level) level->setActive(false);
}

void GameManager::RemoveKeys() {
    ChestKeys::removeKeys();
}

void GameManager::registerSceneCommands() {
    auto* ui = engine::UiSystem::of(engine());
    if (!ui) return;
    auto plain = [&](const char* name, void (GameManager::*op)()) {
        ui->commands().add(
            name, [this, op](const engine::CommandCall&) { (this->*op)(); }, lifetime());
    };
    plain("RemoveKeys", &GameManager::RemoveKeys);
    plain("BonusLevelComplete", &GameManager::BonusLevelComplete);
    plain("ActivateGame", &GameManager::ActivateGame);
    plain("DeactivateGame", &GameManager::DeactivateGame);
}

void GameManager::BonusLevelComplete() {
    // One result per level: the clock reaching zero again, a control, or a win already under way
    // must not end it a second time (nor pay the bonus twice).
    if (bonusEndedRun_ == levelRun_ || completedRun_ == levelRun_) {
        engine::logWarning("GameManager: level ", currentLevel(), " has already ended");
        return;
    }
    bonusEndedRun_ = levelRun_;
    if (auto* canvasObject = world().find("RCCCanvas"))
        if (auto* canvas = canvasObject->getComponent<engine::Canvas>()) canvas->setEnabled(false);
    isPause = true;
    gameActive = false;
    // Nothing left in the level (water still falling, a hazard's delayed result) may win or lose it.
    if (levelDisplay) levelDisplay->FadeOutGame();
    DisableLevels();

    const int paid = isBonusLevel ? kBonusCoins : 0;
    if (paid > 0) StoreManager::AddCoins(paid, 0);
    LevelDisplay* ui = display(levelDisplay);
    if (!ui) return;
    ui->setPageText(kBonusPage, "BonusCoins", "+" + std::to_string(paid));
    ui->ShowPage(kBonusPage, 1.0f);
}

void GameManager::ActivateGame() {
    gameActive = true;
}

void GameManager::DeactivateGame() {
    gameActive = false;
}

void GameManager::ResetPlayerToSavePoint() {
    if (!levelLost()) return;
    engine::logInfo("GameManager: level ", currentLevel(), " continues");
    failedRun_ = -1;
    continuedRun_ = levelRun_;
    if (failCulprit_) {
        SpawnEffect(blastEffect, failCulprit_->transform().position());
        EventSound::play(SoundClips::kBombBlast);
        world().destroy(failCulprit_.get());
        failCulprit_.reset();
    }
    if (failCause_ == FailCause::Lava && shownLevel_)
        if (auto* goal = shownLevel_->getComponentInChildren<WaterTrigger>()) goal->ForgetLava();
    fishMood_.clearVerySad();
    isPause = false;
    gameActive = true;
}

// Empty when InitLevel found no object for the level number.
engine::Ref<engine::GameObject> GameManager::currentLevelObject() const {
    return shownLevel_;
}

void GameManager::SpawnEffect(const engine::Ref<engine::ParticleEffect>& t, engine::Vec2 at) {
    // An effect that was not assigned is skipped, so callers need not test for it.
    if (!t) return;
    engine::ParticleEffect::spawnCopyAt(*t, at);
}

}  // namespace game
