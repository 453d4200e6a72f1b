#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

// A floor button a stone presses: it shows its pressed picture and sets `bodyToActive` free.
class TriggerButton : public engine::Component {
  public:
    // Picture (asset path) the button's sprite shows once pressed; empty keeps the picture.
    std::string buttonPressed;
    // Kinematic (held still by the level) until the button is pressed.
    engine::Ref<engine::Rigidbody> bodyToActive;

    bool pressed() const { return pressed_; }

    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    void touched(engine::GameObject& other);

    bool pressed_ = false;
};

}  // namespace game
