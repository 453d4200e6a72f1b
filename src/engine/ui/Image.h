#pragma once
#include <string>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace engine {

// A sprite (asset path, PNG or SVG) or, without one, a plain rectangle of its colour, stretched over
// the object's rect. The colour tints the sprite. A fill shows part of it: horizontal and vertical
// fills cut it at fillAmount from their origin edge; the radial fill sweeps fillAmount x 360
// degrees about the centre from its origin edge (see ImageFill for origins).
class Image : public Graphic {
  public:
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    float fillAmount = 1;  // clamped to 0..1 when drawn
    bool fillClockwise = true;
    // Fits the sprite's proportions inside the rect (placed by the pivot) instead of stretching.
    bool preserveAspect = false;

    FillSettings fill() const { return {fillMethod, fillOrigin, fillAmount, fillClockwise}; }

    // What draw() sends to the renderer: triangles in canvas pixels (three vertices each), texture
    // coordinates over the whole sprite. textureAspect (width / height) is used with preserveAspect;
    // 0 when there is no texture.
    void buildVertices(const UiFrame& frame, float textureAspect, std::vector<Vertex>& out) const;

    void draw(UiDrawContext& context, const UiFrame& frame) override;

  private:
    mutable std::vector<Vec2> fillScratch_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
