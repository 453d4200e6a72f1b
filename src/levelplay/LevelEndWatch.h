#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class Rigidbody;
}

namespace game {

// Tells when a level in play can no longer be won, so that it ends instead of waiting forever:
// every tappable has been used (moved from its start at least once) and nothing in the level
// moves any more, or too little water is left anywhere to fill the goal. While a tappable is left
// the player still has a move, so a level waits for it. A pipe level is never stuck this way: its
// pipe can always be drawn again.
class LevelEndWatch {
  public:
    enum class Verdict { Playable, AtRest, WaterGone };

    // Loose bodies that stay this close (world units, two particle radii) to where they were are
    // still.
    static constexpr float kRestDistance = 0.5f;
    // A tappable moved this far (units) or turned this much (degrees) from its start is used.
    static constexpr float kUsedDistance = 0.05f;
    static constexpr float kUsedDegrees = 2.0f;
    // How long the verdict must hold before the level ends.
    static constexpr double kAtRestSeconds = 2.5;
    static constexpr double kWaterGoneSeconds = 1.5;
    // The level is looked at this often, not every step: it may hold hundreds of particles.
    static constexpr double kCheckInterval = 0.25;

    // Takes the tappables' starting poses; called when play starts.
    void start(engine::GameObject& level);
    void stop() { level_.reset(); }
    // Game time passed; the verdict once it has held long enough, Playable before.
    Verdict advance(double seconds);

  private:
    struct Tappable {
        engine::Ref<engine::GameObject> moving;  // what a tap moves: the pin, or a path mover's object
        engine::Vec2 startPosition;
        float startRotation = 0;
        engine::Vec2 lastPosition;
        float lastRotation = 0;
        bool used = false;
    };
    Verdict look();
    bool everyTappableUsed() const;
    // A tappable moved since the last look (a pin still sliding out).
    bool tappablesMoving();
    // No loose body has moved away since the stillness began (which restarts when one does).
    bool looseBodiesStill();
    bool tooLittleWaterLeft() const;

    engine::Ref<engine::GameObject> level_;
    std::vector<Tappable> tappables_;
    struct Anchor {
        engine::Ref<engine::Rigidbody> body;
        engine::Vec2 position;
    };
    std::vector<Anchor> anchors_;
    bool pipeLevel_ = false;
    double sinceLook_ = 0;
    Verdict seen_ = Verdict::Playable;
    double heldFor_ = 0;
};

}  // namespace game
