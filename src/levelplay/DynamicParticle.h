#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

// A particle that is water, gas or lava, with one image object per state. It stretches with its
// speed, shrinks away over its lifetime, and water that touches lava turns to rising gas.
class DynamicParticle : public engine::Component {
  public:
    enum class STATES : std::int32_t { WATER = 0, GAS = 1, LAVA = 2, NONE = 3 };

    STATES currentState = STATES::NONE;
    // The image shown now; particleImages[state] is the image of each state.
    engine::Ref<engine::GameObject> currentImage;
    std::vector<engine::Ref<engine::GameObject>> particleImages;
    // Upward force on gas.
    float GAS_FLOATABILITY = 7.0f;
    float particleLifeTime = 3.0f;
    // Game time of the last state change.
    double startTime = 0;

    static constexpr const char* kTag = "DynamicParticle";
    static constexpr const char* kGasLayerName = "Gas";
    // Gas stops being pushed once it rises this fast.
    static constexpr float kGasTopSpeed = 50;
    // Speed that adds 100 % to the image's stretch.
    static constexpr float kStretchSpeed = 30;

    void SetState(STATES state);
    void SetLifeTime(float seconds) { particleLifeTime = seconds; }

  protected:
    void onCreate() override;
    void onUpdate(float dt) override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    // Scales the particle down as its life runs out; destroys it at the end. False once it is gone.
    bool shrink();
    void stretchImage(engine::Rigidbody* body);
    int gasLayer() const;

    // The scale last given to the particle; small changes wait (see shrink).
    float appliedScale_ = -1;
};

}  // namespace game
