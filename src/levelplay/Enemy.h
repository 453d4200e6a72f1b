#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace game {

class PinPuller;

// A level enemy. Its movement tweens come with the level; when linked to a pin it moves only while
// that pin is out. Lava and thorns kill it in 4 s, a bomb in 1 s, with the sad look burning.
class Enemy : public engine::Component {
  public:
    static constexpr double kLavaDeathSeconds = 4.0;
    static constexpr double kThornDeathSeconds = 4.0;
    static constexpr double kBombSeconds = 1.0;

    engine::Ref<PinPuller> pinLinked;
    // Alive and dying looks.
    engine::Ref<engine::GameObject> normal;
    engine::Ref<engine::GameObject> sad;
    bool burnStarted = false;
    engine::Color burnClr{1, 0, 0, 1};

    // Pulses every sprite below `sad` to burnClr and back, forever (once only).
    void Burn();

    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

  protected:
    void onStart() override;
    void onUpdate(float dt) override;

  private:
    void touched(engine::GameObject& other, engine::Vec2 otherPosition);
    void showSad();
    // Destroys the enemy after `seconds` unless an earlier removal is already due.
    void dieIn(double seconds);

    double dieAt_ = -1;
    // Its pin is out and it walks (its set-off sound has played).
    bool walking_ = false;
    // Bombs that already went off on this enemy: a bouncing bomb blasts once.
    std::vector<std::uint64_t> bombsSeen_;
};

}  // namespace game
