#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A polygon through `points` (object space, around the offset), either winding. A concave outline is
// split into convex pieces; an outline whose edges cross is rejected with an error.
class PolygonCollider : public Collider {
  public:
    PolygonCollider() = default;
    explicit PolygonCollider(std::vector<Vec2> points) { setPoints(std::move(points)); }

    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    // The convex pieces the outline was split into (empty when it was rejected).
    const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }

  protected:
    bool makeShapes(const Affine2& toBody, float radiusScale, std::vector<std::unique_ptr<b2Shape>>& out,
                    std::string& error) const override;
    const char* kindName() const override { return "PolygonCollider"; }

  private:
    std::vector<Vec2> points_;
    std::vector<std::vector<Vec2>> pieces_;
    std::string splitError_ = "no points";
};

}  // namespace engine
