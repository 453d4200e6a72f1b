#pragma once

namespace engine {
class GameObject;
}

namespace game {

// A lava drain drawn as what it is: a dark pit glowing hot at its bottom, filling the drain's box,
// with a steel grate along its top edge, where lava that falls in is taken. Without it lava would
// vanish in the open sea and the player could not tell where it is safe.
class DrainArt {
  public:
    static constexpr const char* kPit = "sprites/level/lava_drain.svg";
    static constexpr const char* kGrate = "sprites/level/drain_grate.svg";
    static constexpr const char* kPitName = "DrainPit";
    static constexpr const char* kGrateName = "DrainGrate";  // + the piece's index
    // Grate pieces are about this wide (world units), as many as fit the drain.
    static constexpr float kPieceWidth = 0.8f;
    static constexpr float kGrateDepth = 0.3f;

    // The drain's box collider gives the place and size; a drain without one is left undrawn.
    static void apply(engine::GameObject& drain);
};

}  // namespace game
