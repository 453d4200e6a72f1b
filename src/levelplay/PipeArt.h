#pragma once

namespace engine {
class LineRenderer;
}

namespace game {

// The pipe the player draws, as a hose: a dark edge and a light stripe along its lit side, made
// from the line's own colour, and a brass collar on its free end, the end the finger drags.
class PipeArt {
  public:
    static constexpr float kRimAcross = 1.7f;  // times the pipe's width
    static constexpr float kRimLength = 0.3f;  // world units

    static void apply(engine::LineRenderer& line);
};

}  // namespace game
