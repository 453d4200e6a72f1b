#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

class Display;

// An orthographic view of the world: the object's position is the centre of the view, which is
// 2 x orthographicSize world units high (20 by default, so one unit is 96 pixels of the 1080 x 1920
// canvas). Rotation of the object is not used.
//
// Coordinate spaces: world (units, y up); canvas (logical pixels, origin top-left, y down);
// screen (window pixels, as SDL reports them, letterbox bars included); viewport (0..1 over the
// canvas, origin bottom-left, y up, as UI anchors are).
class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    float orthographicSize = 10;
    Color backgroundColor{0.05f, 0.07f, 0.12f, 1};
    // Cameras draw in increasing depth; only the first clears unless clearBackground says so.
    float depth = 0;
    bool clearBackground = true;
    // Objects whose layer bit is set here are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // Used when no display is attached.
    Vec2 canvasSize{1080, 1920};

    // The main camera: the first active one tagged "MainCamera", else the first active one; null
    // when there is none.
    static Camera* main();
    // Every camera that has been created and not destroyed, of every world, in no set order.
    static const std::vector<Camera*>& all();

    // Screen conversions go through this display; unset, the engine's render system's display is
    // used, and without either screen pixels are canvas pixels.
    void setDisplay(const Display* display) { display_ = display; }
    const Display* display() const;

    Vec2 canvasDimensions() const;
    float pixelsPerUnit() const;
    Vec2 position() const;
    // World size of what the camera shows.
    Vec2 viewSize() const;

    Vec2 worldToCanvas(Vec2 world) const;
    Vec2 canvasToWorld(Vec2 canvas) const;
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToViewport(Vec2 world) const;
    Vec2 viewportToWorld(Vec2 viewport) const;
    Vec2 canvasToViewport(Vec2 canvas) const;
    Vec2 viewportToCanvas(Vec2 viewport) const;

    // True if a world-space box (centre, half extents) overlaps the view.
    bool sees(Vec2 center, Vec2 halfExtents) const;

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    void unregister();
    const Display* display_ = nullptr;
    bool registered_ = false;
};

}  // namespace engine
