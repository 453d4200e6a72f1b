#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A line through `points` (object space, around the offset), solid from both sides and smooth
// across its joints. It has no
// inside, so point queries never find it.
class EdgeCollider : public Collider {
  public:
    EdgeCollider() = default;
    explicit EdgeCollider(std::vector<Vec2> points) : points_(std::move(points)) {}

    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

  protected:
    bool makeShapes(const Affine2& toBody, float radiusScale, std::vector<std::unique_ptr<b2Shape>>& out,
                    std::string& error) const override;
    const char* kindName() const override { return "EdgeCollider"; }

  private:
    std::vector<Vec2> points_;
};

}  // namespace engine
