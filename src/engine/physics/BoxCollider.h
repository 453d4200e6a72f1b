#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A rectangle of `size` centred on the offset, in the object's local space.
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size) : size_(size) {}

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

  protected:
    bool makeShapes(const Affine2& toBody, float radiusScale, std::vector<std::unique_ptr<b2Shape>>& out,
                    std::string& error) const override;
    const char* kindName() const override { return "BoxCollider"; }

  private:
    Vec2 size_{1, 1};
};

}  // namespace engine
