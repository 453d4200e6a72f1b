#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A circle centred on the offset; the radius grows with the larger of the object's two scales.
class CircleCollider : public Collider {
  public:
    CircleCollider() = default;
    explicit CircleCollider(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius);

  protected:
    bool makeShapes(const Affine2& toBody, float radiusScale, std::vector<std::unique_ptr<b2Shape>>& out,
                    std::string& error) const override;
    const char* kindName() const override { return "CircleCollider"; }

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
