#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/LiquidBuffer.h"
#include "engine/render/Renderer.h"

namespace engine {

class LiquidParticle;
class Texture;

// Draws every drop of one liquid (see LiquidParticle) as one merged body: the drops are drawn as
// discs into a buffer at 1/downsample of the canvas resolution, blurred `iterations` times with a
// reach growing by `blurSpread` texels per pass, thresholded and tinted, then laid over the world
// at its place in the draw order. Put it on any object (the camera is a good home) and give it a
// sorting order above the level art.
class LiquidRenderer : public Renderer, public Colorable {
  public:
    LiquidRenderer() = default;
    explicit LiquidRenderer(std::string liquidKind, Color fill);
    ~LiquidRenderer() override;

    std::string kind;                       // drops of this kind; empty = any kind
    std::uint32_t layerMask = 0xFFFFFFFFu;  // and on these object layers
    int iterations = 3;
    float blurSpread = 0.6f;
    int downsample = 4;
    float threshold = 0.45f;      // density at which the fill begins
    float softness = 0.08f;       // half-width of the fill's soft edge, in density
    float particleScale = 1.25f;  // drawn disc radius over the drop radius (the blur eats into it)
    // A moving drop is drawn swept over this many seconds of its motion, either side of where it
    // is: drops of a falling stream are spaced by their speed, so the sweep closes the gaps at any
    // speed and the stream reads as one. Below `stretchMinSpeed` (world units a second) a drop is
    // a plain disc, so a pool at rest keeps its shape; `stretchMaxLength` caps a sweep (world units).
    float stretchSeconds = 0.07f;
    // Lighter bubbles inside the fill, so this liquid differs from others by more than its colour
    // (lava from water for a player who cannot tell their colours apart). Cell size in canvas
    // pixels; 0 draws none.
    float bubbleCell = 0;
    Color bubbleColor{1.0f, 0.85f, 0.35f, 1.0f};
    float stretchMinSpeed = 1.5f;
    float stretchMaxLength = 1.2f;
    // With the software renderer the fill is scaled up here, into the output's own resolution,
    // and only the blocks with liquid in them are blended: the renderer's scaled blend of the
    // whole low-resolution rectangle cost several milliseconds a frame. The same picture either
    // way; off draws as a GPU renderer does.
    bool scaleOnCpu = true;

    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }

    // The buffer of the last draw, for tests and tools.
    const LiquidBuffer& buffer() const { return buffer_; }
    bool matches(const LiquidParticle& drop) const;

    void draw(DrawContext& draw) override;

  private:
    Color color_{0.2f, 0.55f, 1.0f, 0.9f};
    bool drawScaledOnCpu(RenderContext& ctx, float outputScale, int downsample);

    LiquidBuffer buffer_;
    std::unique_ptr<Texture> texture_;
    std::unique_ptr<Texture> fullTexture_;  // output resolution, grown as needed
    std::vector<std::uint8_t> tilesUsed_;
};

}  // namespace engine
