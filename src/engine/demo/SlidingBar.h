#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

// Sandbox: a kinematic bar that slides between its start and start + offset each time it is tapped,
// so the reservoir above it opens and closes.
class SlidingBar : public Component {
  public:
    Vec2 offset{4, 0};
    float seconds = 0.4f;

    bool isOpen() const { return open_; }
    int taps() const { return taps_; }

  protected:
    void onStart() override;
    void onUpdate(float dt) override;

  private:
    Vec2 start_{};
    bool open_ = false;
    int taps_ = 0;
};

}  // namespace engine
