#pragma once
#include "engine/core/Component.h"

namespace game {

// A trigger area such as a drain: a lava particle (layer 11) that enters is gone at once, with the
// contact effect where it was.
class LavaDestroyer : public engine::Component {
  public:
    static constexpr int kLavaLayer = 11;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
