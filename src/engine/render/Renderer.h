#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Camera;
class RenderContext;
class TextureCache;

// What a renderer is handed when it draws: where to draw, through which camera, and the shared
// textures.
struct DrawContext {
    RenderContext& context;
    const Camera& camera;
    TextureCache* textures;
};

// Anything drawn in the world. Drawn in order of (sortingLayer, sortingOrder, creation), so a
// higher order covers a lower one and equal orders keep the order they were made in.
class Renderer : public Component {
  public:
    Renderer();
    ~Renderer() override;

    int sortingLayer = 0;  // a SortingLayer value
    int sortingOrder = 0;

    // Creation number, the last tie-breaker of the draw order.
    std::uint64_t serial() const { return serial_; }
    // One number that orders renderers as they are drawn (layer, then order); creation breaks ties.
    long long sortKey() const;

    virtual void draw(DrawContext& draw) = 0;

    // Every live renderer of every world, in no particular order; the render system filters and
    // sorts its own.
    static const std::vector<Renderer*>& all();

  private:
    std::uint64_t serial_;
    std::size_t index_;
};

}  // namespace engine
