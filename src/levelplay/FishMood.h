#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class Component;
}

namespace game {

class Fish;

// The level fish's moods, as the level controller sets them: sad (neutral) while the level plays,
// very sad when it is lost, happy once the goal has its water. A happy fish bobs, sways or swims to
// and fro; its tweens belong to the controller, so they stop with it.
//
// It acts on the controller's fish and swim width as they are at each step (a fish chosen in the
// collection, a width a level narrowed), so it holds them by reference.
class FishMood {
  public:
    // How a happy fish moves: the controller's `type`.
    enum Movement { Bob = 0, Sway = 1, Swim = 2 };
    // Units a bob or a sway travels, and seconds of one way of it.
    static constexpr float kBobDistance = 1.5f;
    static constexpr float kBobSeconds = 0.5f;
    // Seconds of one swim leg.
    static constexpr float kSwimLegSeconds = 1.0f;
    // Opacity of a happy fish: whole, so it reads in full colour in front of the water it swims in.
    static constexpr float kHappyAlpha = 1.0f;

    FishMood(engine::Component& owner, const engine::Ref<Fish>& fish, const float& swimWidth)
        : owner_(owner), fish_(fish), swimWidth_(swimWidth) {}
    FishMood(const FishMood&) = delete;
    FishMood& operator=(const FishMood&) = delete;

    // "Happy" off, the fish stops where it is.
    void sad();
    // "Sad" on, stopped, the sad clip.
    void verySad();
    // The happy clip, "Happy" on, then the movement; the fish turns see-through and its second
    // collider comes on. A swim runs the full swim width, centred where the fish is now.
    void happy(int movement);
    // "Sad" off (a continue).
    void clearVerySad();
    // Stops the fish's tweens; complete runs them to their end first (and stops the swim leg that
    // completing one starts).
    void stopTweens(bool complete);

  private:
    // One leg of the swim: to the target, then turn round and swim the full width the other way.
    void swimTo(engine::Vec2 target, bool forth);

    engine::Component& owner_;
    const engine::Ref<Fish>& fish_;
    const float& swimWidth_;
    engine::Vec2 swimOrigin_{};
    engine::Vec2 swimRight_{};
};

}  // namespace game
