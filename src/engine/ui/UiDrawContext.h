#pragma once

namespace engine {

class RenderContext;
class TextureCache;
class FontCache;

// What a graphic needs to draw itself.
struct UiDrawContext {
    RenderContext& render;
    TextureCache& textures;
    FontCache& fonts;
};

}  // namespace engine
