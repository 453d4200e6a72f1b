#pragma once

namespace engine {
class LineRenderer;
}

namespace game {

// The pipe the player draws, as a hose: a dark edge, a light stripe along its lit side, and steel
// collars at both ends (the free one is what the finger drags). Made from the line's own colour.
class PipeArt {
  public:
    static constexpr float kRimAcross = 1.5f;   // times the pipe's width
    static constexpr float kRimLength = 0.24f;  // world units

    static void apply(engine::LineRenderer& line);
};

}  // namespace game
