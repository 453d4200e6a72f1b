#pragma once
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "levelplay/DragCue.h"

namespace engine {
class LineRenderer;
class Task;
}  // namespace engine

namespace game {

class WaterCreator;

// A pipe the player draws with a finger from a fixed origin; bringing its end close to the
// connection point connects it, water flows for 5 s, three stars show and the level completes.
// Until then a spout at the pipe's free end pours water.
class PipeConnector : public engine::Component {
  public:
    // The pointer draws only between these shares of the screen height (from the bottom).
    static constexpr float kDrawBandLow = 0.2f;
    static constexpr float kDrawBandHigh = 0.8f;
    // The pipe connects when its end comes closer than this to pointToConnect (world units).
    static constexpr float kConnectDistance = 0.5f;
    // How far the middle of the pipe bends away from the straight line (world units).
    static constexpr float kBend = 4.0f;
    // Seconds of flow after the connection before the stars, and between two stars.
    static constexpr float kFlowSeconds = 5.0f;
    static constexpr float kStarInterval = 1.0f;
    // Spout speed before the connection and once connected (pouring backwards).
    static constexpr float kSpoutVelocity = 3.0f;
    static constexpr float kConnectedVelocity = -5.0f;

    engine::Ref<engine::GameObject> originPoint;
    engine::Ref<engine::GameObject> defaultEndPoint;
    engine::Ref<engine::GameObject> pointToConnect;
    // Carries the WaterCreator (spout mode) that pours from the pipe's free end.
    engine::Ref<engine::GameObject> waterGenerator;
    // Where the water pours from once connected.
    engine::Ref<engine::GameObject> waterEndPoint;
    engine::Ref<engine::LineRenderer> _line;
    // Seal copied at the connection.
    engine::TemplateRef pipeSealRef;
    bool connected = false;
    // Time since the connection.
    float timer = 0;
    // The pipe's points, `total` of them (world units).
    std::vector<engine::Vec2> positions;
    int total = 10;

    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
    static engine::Vec2 quadraticBezierPoint(float t, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2);

  protected:
    void onStart() override;
    void onUpdate(float dt) override;

  private:
    // Pipe points from the origin to end through a control point bent away from the line.
    void buildPipe(engine::Vec2 end, bool drawn);
    // The drawn pipe to the world point under the pointer, connecting when it is close enough.
    void rebuildPipe(engine::Vec2 pointerWorld);
    void placeGenerator(engine::Vec2 at);
    WaterCreator* creator() const;
    engine::Task pipeStarSequence();

    // The star sequence runs once per connection, however long the level stays up afterwards.
    bool starsStarted_ = false;
    // The hand that shows where to draw the pipe, and its highlight while drawn.
    DragCue cue_;

  public:
    const DragCue& dragCue() const { return cue_; }
};

}  // namespace game
