#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Marks an object as one drop of a liquid for the liquid layers. A layer draws the drops whose
// kind matches its own (an empty kind on either side matches any) and whose object layer its
// mask lets through, so a particle that moves to another layer (water turned to gas) changes look
// without telling anyone.
class LiquidParticle : public Component {
  public:
    LiquidParticle();
    explicit LiquidParticle(std::string kind, float radius = 0.15f);
    ~LiquidParticle() override;

    std::string kind;
    float radius = 0.15f;  // world units, at scale 1; the object's scale shrinks or grows it

    // Every live drop of every world, in no particular order.
    static const std::vector<LiquidParticle*>& all();

  private:
    std::size_t index_;
};

}  // namespace engine
