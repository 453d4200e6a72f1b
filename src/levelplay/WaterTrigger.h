#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEffect;
class Task;
}  // namespace engine

namespace game {

// The fish's goal: a trigger area counting the water and lava particles that enter it. Half of the
// level's water wins (2 or 3 stars); a sixth lava entry loses, when the level has lava.
class WaterTrigger : public engine::Component {
  public:
    // Shared by every goal; cleared at each level start and when the level-complete page shows.
    static inline int totalWaterDrops = 0;
    static inline int totalLavaDrops = 0;
    static inline int waterDropsFilled = 0;

    // Physics layers of the particles counted.
    static constexpr int kWaterLayer = 9;
    static constexpr int kLavaLayer = 11;
    // Lava entries allowed; one more fails the level.
    static constexpr int kLavaEntriesAllowed = 5;
    // Share of the water that wins, and the shares for 2 and 3 stars.
    static constexpr float kSuccessShare = 0.5f;
    static constexpr float kTwoStarShare = 0.4f;
    static constexpr float kThreeStarShare = 0.7f;
    // Seconds before the stars are counted, between two stars, and from failure to validation.
    static constexpr float kStarCountDelay = 2.0f;
    static constexpr float kStarInterval = 0.5f;
    static constexpr float kFailValidateDelay = 1.0f;

    // The level's "Water" and "Lava" objects (parents of the particles), found at level start.
    engine::Ref<engine::GameObject> water;
    engine::Ref<engine::GameObject> lava;
    int lavaDropsFilled = 0;
    bool isSuccess = false;
    bool isFailed = false;
    // The last splash effect created.
    engine::Ref<engine::ParticleEffect> splash;

    // Counts the level's particles; the controller calls it when play starts.
    void InitLevelWaterLevels();
    static void ClearCounts();
    // Fails or completes the level as the flags say; nothing when neither is set.
    void DelayToValidate();
    // A continue after lava filled the goal: the lava that came so far is forgiven.
    void ForgetLava();

    void onTriggerEnter(engine::Collider& other) override;

  private:
    engine::Task starSequence();
};

}  // namespace game
