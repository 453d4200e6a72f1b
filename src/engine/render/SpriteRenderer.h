#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

// A picture from the assets drawn at its object: position, rotation and scale from the transform.
// Its size in world units is `size` when set, else the image's own pixel size / pixelsPerUnit
// (96 by default, so an image drawn at its pixel size on the canvas matches the level layout).
class SpriteRenderer : public Renderer, public Colorable {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spritePath) : sprite(std::move(spritePath)) {}

    std::string sprite;  // asset path (PNG or SVG); empty draws nothing
    Vec2 size{0, 0};     // world units; zero = from the image
    float pixelsPerUnit = 96;
    Vec2 pivot{0.5f, 0.5f};  // in the sprite, (0,0) = bottom-left
    bool flipX = false;
    bool flipY = false;
    // Scrolls the picture inside its rectangle, in fractions of the image, wrapping round: x 0.25
    // draws the image from a quarter of its width on, its left quarter appearing at the right edge
    // (a moving water surface). y runs down the image the same way.
    Vec2 textureOffset{0, 0};

    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }

    // World size drawn at scale 1 (zero until the image has been seen, when size is unset).
    Vec2 drawnSize() const;
    // The texture of the last draw (the placeholder for a missing file), for tests.
    const Texture* lastTexture() const { return lastTexture_; }

    void draw(DrawContext& draw) override;

  private:
    void drawWrapped(DrawContext& d, const Texture* texture, const Rect& dst, Vec2 pivotCanvas,
                     float rotation);

    Color color_ = Color::white();
    Vec2 naturalSize_{0, 0};  // image pixels
    std::string naturalFor_;
    const Texture* lastTexture_ = nullptr;
};

}  // namespace engine
