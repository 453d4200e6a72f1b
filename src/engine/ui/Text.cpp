/*
 * Renders a string into a white texture and draws it as two tinted triangles placed in the
 * object's rect. draw() passes the rect's width to prepare(), which compares everything the
 * picture depends on with the stored key and renders again only when they differ. The texture has
 * the size of the text block, not of the rect, so draw() does the placing itself. A failure is
 * remembered with its key, so it is neither retried nor logged again until an input changes.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/CommandRegistry.h"
#include "engine/ui/FontCache.h"

namespace engine {
namespace {
// Relies on TextAnchor listing its values three to a row: LowerCenter is 7, so the column is 7 % 3
// = 1 (centre) and the row 7 / 3 = 2 (lower).
int column(TextAnchor a) {
    return static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
}
int row(TextAnchor a) {
    return static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
}
}  // namespace

bool Text::prepare(FontCache& fonts, SDL_Renderer* renderer, float wrapWidth) {
    Key key{text,
            font.empty() ? (bold ? FontCache::kBold : FontCache::kRegular) : font,
            fontSize,
            wrap && wrapWidth >= 1 ? int(wrapWidth) : 0,
            column(alignment),
            renderer};
    // Empty text leaves neither a texture nor a failure, so it needs its own test to count as
    // settled.
    if (key == key_ && (texture_ || failed_ || text.empty())) return texture_ != nullptr;
    key_ = key;
    texture_.reset();
    failed_ = false;
    if (text.empty() || !renderer) return false;
    TTF_Font* ttf = fonts.get(key.font, fontSize);
    if (!ttf) {
        failed_ = true;
        return false;
    }
    TTF_SetFontWrappedAlign(ttf, key.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                 : key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                  : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          Uint32(key.wrapWidth));
    ++renders_;
    if (!surface) {
        failed_ = true;
        logError("text on ", objectPath(gameObject()), " cannot be drawn: ", TTF_GetError());
        return false;
    }
    texture_ = Texture::fromSurface(renderer, surface, "text on " + objectPath(gameObject()));
    SDL_FreeSurface(surface);
    failed_ = texture_ == nullptr;
    return texture_ != nullptr;
}

void Text::draw(UiDrawContext& context, const UiFrame& frame) {
    const Color c = drawColor();
    if (c.a <= 0) return;
    if (!prepare(context.fonts, context.render.renderer(), frame.rect.width)) return;
    const UiRect& r = frame.rect;
    const float w = float(texture_->width()), h = float(texture_->height());
    const int col = column(alignment), line = row(alignment);
    // A centred block of width 260 in a rect from -100 to 100 starts at -100 + (200 - 260) * 0.5 =
    // -130, so it overhangs both sides by 30.
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    // Local y is up: the upper rows hang from the rect's top edge.
    const float top = line == 0 ? r.y + r.height : line == 1 ? r.y + (r.height + h) * 0.5f : r.y + h;
    const Vec2 tl = frame.canvasPoint({x, top}), tr = frame.canvasPoint({x + w, top});
    const Vec2 bl = frame.canvasPoint({x, top - h}), br = frame.canvasPoint({x + w, top - h});
    vertices_.assign({{tl, c, {0, 0}},
                      {tr, c, {1, 0}},
                      {br, c, {1, 1}},
                      {tl, c, {0, 0}},
                      {br, c, {1, 1}},
                      {bl, c, {0, 1}}});
    context.render.drawGeometry(vertices_, {}, texture_.get());
}

}  // namespace engine
