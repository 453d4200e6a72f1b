#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "levelplay/FishMood.h"
#include "levelplay/LevelEndWatch.h"
#include "state/GameEnums.h"
#include "state/LevelPlayState.h"

namespace engine {
class ParticleEffect;
class Task;
}  // namespace engine

namespace game {

class Fish;
class FishesHandler;
class HelpHandler;
class LevelDisplay;

// The controller of the game scene: shows the level the saved progress names, starts play, sets
// the fish's mood, and is the one place where a level is lost (LevelFail) or won (LevelComplete).
class GameManager : public engine::Component, public LevelPlayState {
  public:
    static GameManager* instance() { return instance_; }

    // Entry i is level number i + 1.
    std::vector<engine::Ref<engine::GameObject>> levelsList;
    // Hidden at every level init; nothing here shows them.
    std::vector<engine::Ref<engine::GameObject>> bLevelsList;
    // The scene's in-level display (content names the field "_uiHandler").
    engine::Ref<LevelDisplay> levelDisplay;
    engine::Ref<HelpHandler> _helpHandler;
    // Effect templates that the actors copy at a contact point.
    engine::Ref<engine::ParticleEffect> lavaEffect, lavaWaterContactEffect, blastEffect, waterSplashEffect;
    engine::Ref<Fish> fish;
    // The first fish display of the scene, found at level init.
    engine::Ref<FishesHandler> fishDisplay;
    // Happy movement (FishMood::Movement): 0 bob, 1 sway, 2 swim.
    int type = 2;
    // Swim width in world units (happy movement 2).
    float distanceToMove = 3.0f;
    // The scene's water type; a level's map may name its own (LevelScripts::waterType).
    WaterType _waterType = WaterType::type1;

    // Physics layers the controller knows by number.
    static constexpr int kWaterLayer = 9;
    static constexpr int kLevelLayer = 10;
    static constexpr int kLavaLayer = 11;
    // Page indices of the result pages.
    static constexpr int kLevelFailPage = 1;
    static constexpr int kLevelCompletePage = 2;
    static constexpr int kBonusPage = 5;
    // Seconds from a fail to its page.
    static constexpr float kFailPageDelay = 0.3f;
    // Coins a bonus level pays when its time runs out.
    static constexpr int kBonusCoins = 50;
    // The swim width of a happy fish in a type2 level.
    static constexpr float kNarrowSwimWidth = 1.2f;

    void InitLevel();
    void MakeFishSad();
    void MakeFishHappy();
    void MakeFishVerySad();
    // What lost the level: an enemy or a bomb at the fish, lava in the goal, or a level that can no
    // longer be won. A continue is offered only where it can help.
    enum class FailCause { Hurt, Lava, Stuck };
    // A fail by a hurt fish (content and older callers).
    void LevelFail();
    // culprit: what hurt the fish, taken away by a continue.
    void LevelFail(FailCause cause, engine::GameObject* culprit = nullptr);
    // Starts the complete sequence; a second start for the same level is ignored.
    void LevelComplete();
    // Starts the level-complete page sequence.
    void ShowLevelCompletePage();
    void DisableLevels();
    void RemoveKeys();
    // Ends a level on the bonus result page: play stops, the level is put away, a bonus level pays
    // kBonusCoins, and page 5 follows after 1 s. Once per level; not after its win has begun.
    void BonusLevelComplete();
    void ActivateGame();
    void DeactivateGame();
    // The continue: the fail is cleared, what caused it is taken away and play goes on from where
    // the level stands (its pins, its water). Nothing when the level is not lost.
    void ResetPlayerToSavePoint();

    // The level shown now has failed and no continue has cleared it: the goals ignore success and
    // the level cannot complete.
    bool levelLost() const { return failedRun_ == levelRun_; }
    // The level shown now has started its complete sequence.
    bool levelWon() const { return completedRun_ == levelRun_; }
    // Counts the level starts (InitLevel) of this controller: a new value is a new level.
    int levelRun() const { return levelRun_; }

    // The level object shown now (entry currentLevel - 1), or null.
    engine::Ref<engine::GameObject> currentLevelObject() const;
    // The water type of the level shown now: its map's, or the scene's.
    WaterType levelWaterType() const { return levelWaterType_; }

    // A copy of the template at a world point; nothing when the template is missing.
    static void SpawnEffect(const engine::Ref<engine::ParticleEffect>& t, engine::Vec2 at);

  protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate(float dt) override;
    void onFixedUpdate(float dt) override;
    void onDestroy() override;

  private:
    static inline GameManager* instance_ = nullptr;

    engine::Task beginSequence(int level);
    engine::Task completeSequence();
    engine::Task levelCompletePageSequence();
    // RemoveKeys, BonusLevelComplete, ActivateGame and DeactivateGame as commands content binds.
    void registerSceneCommands();
    void switchOffWaterLevelLayer();
    // Takes the shown level's water type and sets layers 9/10 for the start of its play.
    void applyLevelWaterType();

    engine::Ref<engine::GameObject> shownLevel_;
    // Bumped by InitLevel so a pending begin sequence of an older level does nothing.
    int levelRun_ = 0;
    // The level run whose result sequence has run.
    int scoresShownRun_ = -1;
    // InitLevel during creation, before sequences may start: onEnable starts this run's sequence.
    int pendingBegin_ = -1;
    // The level run whose complete sequence has started (-1: none).
    int completedRun_ = -1;
    // The level run that failed (-1: none); a continue clears it.
    int failedRun_ = -1;
    // The level run that has used its continue.
    int continuedRun_ = -1;
    FailCause failCause_ = FailCause::Hurt;
    engine::Ref<engine::GameObject> failCulprit_;
    LevelEndWatch endWatch_;
    // The level run that ended on the bonus result page (-1: none).
    int bonusEndedRun_ = -1;
    WaterType levelWaterType_ = WaterType::type1;
    // Layers 9/10 switched off by an earlier level (a later type2 level needs them on again).
    bool waterLayerOff_ = false;
    // The swim width a type2 level narrowed, given back at the next level (negative: untouched).
    float widthBeforeNarrowing_ = -1.0f;
    FishMood fishMood_{*this, fish, distanceToMove};
};

}  // namespace game
