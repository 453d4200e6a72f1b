#pragma once

namespace engine {
class ShapeRenderer;
}

namespace game {

class PingPongMove;

// A gutter that rides back and forth (a solid shape with a PingPongMove) gets the rail it rides:
// a thin steel track behind the walls along the whole way its middle travels, with a stop at each
// end, so the player sees where it will go before it gets there.
class GutterArt {
  public:
    static constexpr const char* kRailName = "GutterRail";  // + the gutter's name
    static constexpr float kRailThickness = 0.08f;
    static constexpr float kStopRadius = 0.13f;

    // Made once, from where the gutter starts; a later apply leaves the rail where it is.
    static void apply(engine::ShapeRenderer& gutter, const PingPongMove& move);
};

}  // namespace game
