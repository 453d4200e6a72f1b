#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Sandbox: fills a reservoir with rows x columns circle particles (dynamic bodies drawn by the
// liquid look) when it starts.
class ParticleGrid : public Component {
  public:
    int rows = 10;
    int columns = 10;
    float spacing = 0.3f;
    float radius = 0.12f;
    int layer = 9;
    float gravityScale = 1;
    float maxSpeed = 12;
    std::string kind = "water";

  protected:
    void onStart() override;
};

}  // namespace engine
