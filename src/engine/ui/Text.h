#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

struct SDL_Renderer;

namespace engine {

class FontCache;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A line or paragraph of text in the object's rect, in the bundled DejaVu Sans unless a font file
// is named. Wraps at the rect's width (or only at line breaks with wrap off) and sits in the rect by
// its alignment; text running past the rect stays visible.
//
// The text is drawn once into a white texture, which each frame tints with the colour: only a
// change of text, size, font, wrap width or alignment draws it again, so colour and alpha tweens
// and moves cost nothing.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 40;  // canvas pixels
    bool bold = false;
    std::string font;  // asset path; empty: the bundled font (regular or bold)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;

    // Renders the texture if anything it depends on changed. False when there is nothing to show.
    bool prepare(FontCache& fonts, SDL_Renderer* renderer, float wrapWidth);
    const Texture* texture() const { return texture_.get(); }
    // How many times the text has been drawn into a texture.
    int renderCount() const { return renders_; }

    void draw(UiDrawContext& context, const UiFrame& frame) override;

  private:
    struct Key {
        std::string text, font;
        int size = 0, wrapWidth = 0, align = 0;
        SDL_Renderer* renderer = nullptr;
        bool operator==(const Key&) const = default;
    };
    std::unique_ptr<Texture> texture_;
    Key key_;
    bool failed_ = false;
    int renders_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
