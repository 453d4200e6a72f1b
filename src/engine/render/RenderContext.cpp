/*
 * Draws rectangles, images, polygons, circles and lines through an SDL_Renderer. Its shared state
 * is a held-back clear, a stack of clips and a stack of render targets; drawing settles the clear
 * first, and popping a target brings back the clips set aside for it. Polygons are filled as runs
 * of pixel rows by fillBySpans on a software renderer and as triangles by drawGeometry otherwise.
 * drawGeometry in turn hands plain rectangles to fillRect or drawTexture. Scratch vectors are
 * reused from call to call, so calls on one object must not overlap.
 */
#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

SDL_Color toSdl(Color c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}

// Shoelace sum. triangulate needs only its sign, which tells which way round the outline runs.
float signedArea(std::span<const Vec2> p) {
    float a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vec2::cross(p[j], p[i]);
    return a * 0.5f;
}

// The signs agree when p is on the same side of all three edges, whichever way round the triangle
// is. A zero, meaning p is on an edge line, does not count against it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Vec2::cross(b - a, p - a), d2 = Vec2::cross(c - b, p - b), d3 = Vec2::cross(a - c, p - c);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer, int canvasWidth, int canvasHeight)
    : renderer_(renderer), canvasWidth_(canvasWidth), canvasHeight_(canvasHeight) {}

// The renderer is not destroyed here, so targets still pushed are unwound to leave it on its
// default target.
RenderContext::~RenderContext() {
    while (!targets_.empty()) popTarget();
}

int RenderContext::targetWidth() const {
    return targets_.empty() ? canvasWidth_ : targets_.back().target->width();
}

int RenderContext::targetHeight() const {
    return targets_.empty() ? canvasHeight_ : targets_.back().target->height();
}

// In a texture the clear happens at once. On the canvas it waits, so that drawTexture can drop it
// when the first image hides it; a second call before any draw just replaces the colour.
void RenderContext::clearBeforeNextDraw(Color color) {
    if (!targets_.empty()) return clear(color);
    clearPending_ = true;
    pendingClear_ = color;
}

void RenderContext::flushClear() {
    if (clearPending_) clear(pendingClear_);
}

void RenderContext::clear(Color color) {
    // This clear replaces a held-back one, and resetting the flag first keeps that one from
    // running later over new drawing.
    clearPending_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
    SDL_RenderClear(renderer_);
    applyClip();
}

void RenderContext::fillRect(const Rect& rect, Color color) {
    flushClear();
    // Tested after the flush, so even an invisible fill settles a held-back clear.
    if (rect.empty() || color.a <= 0) return;
    // Opaque paint overwrites; the software renderer blends per pixel otherwise.
    SDL_SetRenderDrawBlendMode(renderer_, color.a8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
    // Translucent fills above 40000 square units, such as 200 by 201, try the direct blend first.
    // A false result means no pixel was written, and SDL's fill below does the work.
    if (color.a8() < 255 && blendLargeFillsDirectly && rect.w * rect.h > 40000 &&
        blendFillIntoFrame(rect, color))
        return;
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

// Blends straight into the window's surface, so it applies only to a software renderer with no
// target pushed. True means the fill is finished, which includes being clipped away entirely;
// every false comes before the first pixel is written, so fillRect can still paint it without
// blending twice.
bool RenderContext::blendFillIntoFrame(const Rect& rect, Color color) {
    if (!software() || !targets_.empty()) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* frame = window ? SDL_GetWindowSurface(window) : nullptr;
    // The arithmetic below works on whole bytes of a 32-bit pixel, so each colour must have its
    // full 8 bits (a loss of 0).
    if (!frame || !frame->pixels || frame->format->BytesPerPixel != 4 || frame->format->Rloss ||
        frame->format->Gloss || frame->format->Bloss)
        return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    // Output pixels as the renderer's own fill would cover them (it truncates).
    auto toOutput = [&](const Rect& r) {
        // With the viewport at 10 and a scale of 1.5, x = 3.5 becomes int(13.5 * 1.5) = 20.
        const int x0 = int((float(vp.x) + r.x) * sx), y0 = int((float(vp.y) + r.y) * sy);
        return SDL_Rect{x0, y0, int(r.w * sx), int(r.h * sy)};
    };
    SDL_Rect area = toOutput(rect);
    SDL_Rect bounds{0, 0, frame->w, frame->h};
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        // Rounded outwards as in applyClip, so both paths cut at the same units: x = 2.3 with
        // width 4.1 becomes 2 with width 5.
        SDL_Rect clip = toOutput({std::floor(c.x), std::floor(c.y), std::ceil(c.x + c.w) - std::floor(c.x),
                                  std::ceil(c.y + c.h) - std::floor(c.y)});
        // Nothing of the fill is visible, so there is no work left and the caller must not retry.
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
    }
    SDL_Rect viewport{int(float(vp.x) * sx), int(float(vp.y) * sy), int(float(vp.w) * sx),
                      int(float(vp.h) * sy)};
    if (!SDL_IntersectRect(&bounds, &viewport, &bounds) || !SDL_IntersectRect(&area, &bounds, &area))
        return true;
    SDL_RenderFlush(renderer_);  // what was drawn before lies under it
    if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return false;
    const SDL_PixelFormat& f = *frame->format;
    const std::uint32_t a = color.a8(), keep = 255 - a;
    // Two channels per multiply: bytes 0 and 2 in one pass, bytes 1 and 3 in the other, each
    // channel in its own 16 bits (source times alpha plus what is there times the rest, as SDL's
    // blend does, divided by 255 with rounding).
    auto channelAt = [&](int shift) -> std::uint32_t {
        // The mask tests keep a channel the format lacks from claiming the byte at shift 0.
        if (shift == int(f.Rshift) && f.Rmask) return color.r8();
        if (shift == int(f.Gshift) && f.Gmask) return color.g8();
        if (shift == int(f.Bshift) && f.Bmask) return color.b8();
        return 255;  // the alpha byte (or an unused one): the blend's own alpha rule
    };
    // A lane cannot carry into its neighbour: a and keep add up to 255, so source and frame
    // together reach at most 255 * 255 = 65025, and the rounding in divide adds at most 128 + 254,
    // still below 65536.
    const std::uint32_t lowSource = channelAt(0) * a | (channelAt(16) * a) << 16;
    const std::uint32_t highSource = channelAt(8) * a | (channelAt(24) * a) << 16;
    // Divides both lanes by 255 without a division. For 200 * 128 = 25600: adding 128 gives 25728,
    // its high byte 100 is added to make 25828, and the high byte of that is the result, 100.
    auto divide = [](std::uint32_t lanes) {
        lanes += 0x00800080u;
        return ((lanes + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The pitch is in bytes, so the row is found with a byte pointer before the cast, and
        // area.x then steps in whole pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame->pixels) +
                                                     std::size_t(y) * std::size_t(frame->pitch)) +
                    area.x;
        for (int x = 0; x < area.w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t low = divide((p & 0x00FF00FFu) * keep + lowSource);
            const std::uint32_t high = divide(((p >> 8) & 0x00FF00FFu) * keep + highSource);
            row[x] = low | high << 8;
        }
    }
    if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
    return true;
}

void RenderContext::strokeRect(const Rect& rect, Color color, float t) {
    // At most half the shorter side, so the bands never overlap and a translucent colour is not
    // blended twice at the corners. A 10 by 4 rectangle with t = 3 gets t = 2, and its side bands
    // come out with height 0.
    t = std::min({t, rect.w * 0.5f, rect.h * 0.5f});
    if (t <= 0) return;
    fillRect({rect.x, rect.y, rect.w, t}, color);
    fillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
    fillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
    fillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, color);
}

void RenderContext::drawTexture(const Texture* texture, const Rect& dst) {
    drawTexture(texture, dst, TextureDraw{});
}

void RenderContext::drawTexture(const Texture* texture, const Rect& dst, const TextureDraw& how) {
    // Returns before touching a held-back clear, which goes on waiting for a draw that shows
    // something.
    if (!texture || !texture->sdl() || dst.w == 0 || dst.h == 0 || how.tint.a <= 0) return;
    SDL_Texture* t = texture->sdl();
    // Tint, alpha and blend mode stay on the SDL texture after the draw, so each draw has to set
    // all three again.
    SDL_SetTextureColorMod(t, how.tint.r8(), how.tint.g8(), how.tint.b8());
    SDL_SetTextureAlphaMod(t, how.tint.a8());
    SDL_Rect src;
    if (how.src)
        src = {int(std::lround(how.src->x)), int(std::lround(how.src->y)), int(std::lround(how.src->w)),
               int(std::lround(how.src->h))};
    // A negative size mirrors, as a negative scale on an object does.
    Rect d = dst;
    bool flipX = how.flipX, flipY = how.flipY;
    Vec2 pivot = how.pivot;
    // The pivot is mirrored too, so it stays at the same place on screen: x = 10, w = -4, pivot
    // 0.25 is the point 9; after the swap x = 6, w = 4, pivot 0.75 is 9 again.
    if (d.w < 0) d.x += d.w, d.w = -d.w, flipX = !flipX, pivot.x = 1 - pivot.x;
    if (d.h < 0) d.y += d.h, d.h = -d.h, flipY = !flipY, pivot.y = 1 - pivot.y;
    const int srcW = how.src ? src.w : texture->width(), srcH = how.src ? src.h : texture->height();
    // A 64-texel image asked for at 64.6 wide snaps to 64; at 65 the difference is no longer below
    // 1 and it is scaled.
    if (how.rotation == 0 && std::fabs(d.w - float(srcW)) < 1 && std::fabs(d.h - float(srcH)) < 1) {
        // Within a pixel of the image's own size: drawn at exactly that size on whole pixels, which
        // the software renderer copies row by row instead of resampling.
        d = {std::round(d.x), std::round(d.y), float(srcW), float(srcH)};
    }
    // An opaque image drawn square and untinted overwrites what is under it: no blending needed.
    const bool overwrites = texture->opaque() && how.tint.a8() == 255 && how.rotation == 0;
    SDL_SetTextureBlendMode(t, overwrites ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (clearPending_) {
        // Over the whole canvas, unclipped, it hides the clear entirely.
        const bool covers = overwrites && clips_.empty() && targets_.empty() && d.x <= 0 && d.y <= 0 &&
                            d.x + d.w >= float(canvasWidth_) && d.y + d.h >= float(canvasHeight_);
        if (covers)
            clearPending_ = false;
        else
            flushClear();
    }
    SDL_FRect fd{d.x, d.y, d.w, d.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (how.rotation == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, t, how.src ? &src : nullptr, &fd);
    } else {
        // SDL wants the centre measured from the destination's corner, so the fractional pivot is
        // scaled: 0.5 of a width of 40 is 20.
        SDL_FPoint centre{pivot.x * d.w, pivot.y * d.h};
        // SDL turns clockwise on screen.
        SDL_RenderCopyExF(renderer_, t, how.src ? &src : nullptr, &fd, -double(how.rotation), &centre,
                          SDL_RendererFlip(flip));
    }
}

// Recognises two triangles that make an upright rectangle in one colour and draws it through
// fillRect or drawTexture, which can overwrite or copy instead of filling triangles. False means
// nothing was drawn and the caller must send the geometry as it is.
bool RenderContext::drawAsRect(std::span<const Vertex> vertices, std::span<const int> indices,
                               const Texture* texture) {
    const std::size_t corners = indices.empty() ? vertices.size() : indices.size();
    if (corners != 6 || (indices.empty() && vertices.size() != 6)) return false;
    // Gives null for an index outside the vertices. The first loop refuses those, so the code
    // after it can dereference without asking again.
    auto at = [&](std::size_t i) -> const Vertex* {
        if (indices.empty()) return &vertices[i];
        const int k = indices[i];
        return k >= 0 && std::size_t(k) < vertices.size() ? &vertices[std::size_t(k)] : nullptr;
    };
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::size_t i = 0; i < 6; ++i) {
        const Vertex* v = at(i);
        if (!v) return false;
        x0 = std::min(x0, v->position.x), x1 = std::max(x1, v->position.x);
        y0 = std::min(y0, v->position.y), y1 = std::max(y1, v->position.y);
    }
    // Anything half a unit or thinner stays geometry. It also keeps opposite edges further apart
    // than kOn, so a vertex cannot match both.
    if (!(x1 - x0 > 0.5f && y1 - y0 > 0.5f)) return false;
    const Vertex& first = *at(0);
    const SDL_Color colour = toSdl(first.color);
    // Texture coordinates at the left/right and top/bottom edges, from the first corner on each.
    float u[2] = {0, 0}, v[2] = {0, 0};
    bool seenU[2] = {false, false}, seenV[2] = {false, false};
    int omitted[2] = {0, 0};
    constexpr float kOn = 1e-3f, kUv = 1e-5f;
    for (int tri = 0; tri < 2; ++tri) {
        int sum = 0, mask = 0;
        for (int k = 0; k < 3; ++k) {
            const Vertex& c = *at(std::size_t(tri * 3 + k));
            const SDL_Color cc = toSdl(c.color);
            if (cc.r != colour.r || cc.g != colour.g || cc.b != colour.b || cc.a != colour.a) return false;
            const bool left = std::fabs(c.position.x - x0) < kOn, right = std::fabs(c.position.x - x1) < kOn;
            const bool top = std::fabs(c.position.y - y0) < kOn, bottom = std::fabs(c.position.y - y1) < kOn;
            if (left == right || top == bottom) return false;  // not on a corner
            // Corners are numbered 0 top left, 1 top right, 2 bottom left, 3 bottom right. The
            // mask refuses a triangle that uses one of them twice.
            const int ix = right ? 1 : 0, iy = bottom ? 1 : 0, corner = ix + 2 * iy;
            if (mask & (1 << corner)) return false;
            mask |= 1 << corner;
            sum += corner;
            if (texture) {
                // Both corners on an edge must share its texture coordinate; a turned or skewed
                // mapping cannot be drawn as a source rectangle.
                if (seenU[ix] && std::fabs(u[ix] - c.uv.x) > kUv) return false;
                if (seenV[iy] && std::fabs(v[iy] - c.uv.y) > kUv) return false;
                u[ix] = c.uv.x, v[iy] = c.uv.y, seenU[ix] = seenV[iy] = true;
            }
        }
        // All four numbers add up to 6, so a triangle on 0, 1 and 3 leaves out 2. Opposite corners
        // are 0 with 3 and 1 with 2, and both pairs add up to 3.
        omitted[tri] = 6 - sum;  // the corner this triangle leaves out
    }
    // The two triangles must leave out opposite corners, so that they split along a diagonal.
    if (omitted[0] + omitted[1] != 3 || omitted[0] == omitted[1]) return false;
    const Color tint{colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f};
    const Rect dst{x0, y0, x1 - x0, y1 - y0};
    if (!texture) {
        fillRect(dst, tint);
        return true;
    }
    if (!seenU[0] || !seenU[1] || !seenV[0] || !seenV[1]) return false;
    // The texture part as whole texels; a fraction (a partly filled bar) stays geometry.
    const float tw = float(texture->width()), th = float(texture->height());
    // Sorted so that the source has a positive size; the direction goes into flipX and flipY
    // below. With u running from 1 to 0 over 64 texels, the source is 0 to 64 and flipX is set.
    const float sx0 = std::min(u[0], u[1]) * tw, sx1 = std::max(u[0], u[1]) * tw;
    const float sy0 = std::min(v[0], v[1]) * th, sy1 = std::max(v[0], v[1]) * th;
    auto whole = [](float t) { return std::fabs(t - std::round(t)) < 0.01f; };
    if (!whole(sx0) || !whole(sx1) || !whole(sy0) || !whole(sy1)) return false;
    // Coordinates beyond the image, as for a repeated texture, cannot be a source rectangle and
    // stay geometry.
    if (sx0 < -0.01f || sy0 < -0.01f || sx1 > tw + 0.01f || sy1 > th + 0.01f || sx1 - sx0 < 0.5f ||
        sy1 - sy0 < 0.5f)
        return false;
    const Rect src{std::round(sx0), std::round(sy0), std::round(sx1 - sx0), std::round(sy1 - sy0)};
    TextureDraw how;
    how.src = &src;
    how.tint = tint;
    how.flipX = u[0] > u[1];
    how.flipY = v[0] > v[1];
    drawTexture(texture, dst, how);
    return true;
}

void RenderContext::drawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                                 const Texture* texture) {
    flushClear();
    if (vertices.empty()) return;
    // Without an SDL texture behind it, the shape is filled with its vertex colours alone.
    if (texture && !texture->sdl()) texture = nullptr;
    if (drawAsRect(vertices, indices, texture)) return;
    sdlVertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        sdlVertices_[i] = SDL_Vertex{{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_Texture* t = texture ? texture->sdl() : nullptr;
    if (t) {
        // Undoes a tint left by drawTexture; here the colour comes from the vertices.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        // Vertex colours may carry alpha; drawTexture may have left an opaque image unblended.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // fillRect may have left it off
    }
    SDL_RenderGeometry(renderer_, t, sdlVertices_.data(), int(sdlVertices_.size()),
                       indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

bool RenderContext::software() {
    // A negative value means SDL has not been asked yet. The answer is kept as 0 or 1, and a
    // failed query counts as 0.
    if (software_ < 0) {
        SDL_RendererInfo info;
        software_ =
            SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) ? 1 : 0;
    }
    return software_ == 1;
}

float RenderContext::outputScale() const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // Zero tells the caller that there is no single scale, because the axes differ by more than
    // about a millionth.
    return sx > 0 && std::fabs(sx - sy) < 1e-6f * sx ? sx : 0.0f;
}

// For each output row it finds where the outline crosses the row's centre line, sorts the
// crossings and fills between each pair; equal neighbouring rows are joined into taller
// rectangles, which go to SDL in one call. False means nothing was drawn, because the scale or the
// coordinates are unusable or more than 8192 rows would be needed, and the callers then use
// triangles.
bool RenderContext::fillBySpans(std::span<const Vec2> points, Color color) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (!(sx > 0 && sy > 0)) return false;
    // In output pixels; a pixel is filled when its centre is inside (even-odd, which is the inside
    // of a simple outline either way round), as for triangles.
    float ymin = 1e30f, ymax = -1e30f;
    for (Vec2 p : points) ymin = std::min(ymin, p.y * sy), ymax = std::max(ymax, p.y * sy);
    if (!std::isfinite(ymin) || !std::isfinite(ymax)) return false;
    // Keeps the rows whose centre is in range: ymin = 2.6 and ymax = 5.5 give ceil(2.1) = 3 up to
    // ceil(5.0) = 5, so rows 3 and 4. Starting at 0 skips rows above the output.
    const int row0 = std::max(0, int(std::ceil(ymin - 0.5f))), row1 = int(std::ceil(ymax - 0.5f));
    if (row1 - row0 > 8192) return false;
    spans_.clear();
    std::size_t previousRow = 0, previousCount = 0;  // the spans of the row above, for merging
    const std::size_t n = points.size();
    for (int row = row0; row < row1; ++row) {
        const float yc = (float(row) + 0.5f) / sy;
        crossings_.clear();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = points[j], b = points[i];
            // A corner exactly on the centre line counts as above it, so the two edges meeting
            // there cannot upset the pairing and the count of crossings stays even. Level edges
            // are skipped as well, which keeps the divisor below from being zero.
            if ((a.y <= yc) == (b.y <= yc)) continue;
            crossings_.push_back((a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y)) * sx);
        }
        std::sort(crossings_.begin(), crossings_.end());
        const std::size_t rowStart = spans_.size();
        for (std::size_t k = 0; k + 1 < crossings_.size(); k += 2) {
            // Crossings at 1.2 and 4.7 give ceil(0.7) = 1 and ceil(4.2) = 5: pixels 1 to 4, whose
            // centres 1.5 to 4.5 lie between them.
            const int c0 = std::max(0, int(std::ceil(crossings_[k] - 0.5f)));
            const int c1 = int(std::ceil(crossings_[k + 1] - 0.5f));
            if (c1 > c0) spans_.push_back({c0, c1, row, row + 1});
        }
        const std::size_t count = spans_.size() - rowStart;
        // A row spanned as the one above it grows those rectangles instead.
        bool same = count > 0 && count == previousCount && spans_[previousRow].y1 == row;
        for (std::size_t k = 0; same && k < count; ++k)
            same = spans_[previousRow + k].x0 == spans_[rowStart + k].x0 &&
                   spans_[previousRow + k].x1 == spans_[rowStart + k].x1;
        if (same) {
            // previousRow stays on the grown spans and this row's own are dropped, so the next row
            // is compared with the same group. An upright rectangle ends as a single span, however
            // tall.
            for (std::size_t k = 0; k < count; ++k) spans_[previousRow + k].y1 = row + 1;
            spans_.resize(rowStart);
        } else {
            previousRow = rowStart;
            previousCount = count;
        }
    }
    // Why the quarter pixel: a start of 5 divided by the scale and multiplied again could come
    // back as 4.9999 and truncate to 4, while 5.25 has room on both sides.
    spanRects_.clear();
    // SDL scales these back to output pixels and truncates; a quarter pixel keeps them whole.
    for (const Span& sp : spans_)
        spanRects_.push_back({(float(sp.x0) + 0.25f) / sx, (float(sp.y0) + 0.25f) / sy,
                              (float(sp.x1 - sp.x0) + 0.25f) / sx, (float(sp.y1 - sp.y0) + 0.25f) / sy});
    if (!spanRects_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, color.a8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
        // The rectangles do not overlap, so a translucent colour is blended once per pixel.
        SDL_RenderFillRectsF(renderer_, spanRects_.data(), int(spanRects_.size()));
    }
    return true;
}

void RenderContext::fillConvexPolygon(std::span<const Vec2> points, Color color) {
    flushClear();
    if (points.size() < 3 || color.a <= 0) return;
    if (software() && fillBySpans(points, color)) return;
    vertices_.clear();
    indices_.clear();
    for (Vec2 p : points) vertices_.push_back({p, color, {}});
    // A fan from corner 0, which holds only for convex outlines: five corners give 0 1 2, 0 2 3
    // and 0 3 4.
    for (int i = 1; i + 1 < int(points.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    drawGeometry(vertices_, indices_);
}

// Leaves the triangles in indices_, numbered by position in p; fillPolygon must add its vertices
// in that same order.
void RenderContext::triangulate(std::span<const Vec2> p) {
    // Ear clipping: fine for the handful of corners a designer draws.
    indices_.clear();
    const int n = int(p.size());
    earScratch_.resize(std::size_t(n));
    bool ccw = signedArea(p) > 0;
    // Lists the corners so that the signed area is positive, reversing them if needed; the ear
    // test relies on it when it takes a positive turn as convex.
    for (int i = 0; i < n; ++i) earScratch_[std::size_t(i)] = ccw ? i : n - 1 - i;
    int remaining = n, guard = 0;
    // Corners stay ints, as the index buffer holds them; these read by them.
    auto point = [&](int k) { return p[std::size_t(k)]; };
    auto corner = [&](int k) { return earScratch_[std::size_t(k % remaining)]; };
    int i = 0;
    // guard counts corners refused in a row and starts again after each cut. Two full rounds
    // without an ear end the loop, which an outline that crosses itself could otherwise keep going
    // forever.
    while (remaining > 3 && guard < 2 * remaining) {
        // Adding remaining keeps the index of the corner before from going negative when i is 0.
        int a = corner(i + remaining - 1), b = corner(i), c = corner(i + 1);
        // Strictly positive, so a corner on a straight line is not cut as an ear.
        bool ear = Vec2::cross(point(b) - point(a), point(c) - point(b)) > 0;
        for (int k = 0; ear && k < remaining; ++k) {
            int q = corner(k);
            if (q != a && q != b && q != c && insideTriangle(point(q), point(a), point(b), point(c)))
                ear = false;
        }
        if (ear) {
            indices_.insert(indices_.end(), {a, b, c});
            // i is not moved on after a cut, since the next corner slides into its place; the
            // modulo below handles a cut at the end of the list.
            earScratch_.erase(earScratch_.begin() + (i % remaining));
            --remaining;
            guard = 0;
        } else {
            ++i;
            ++guard;
        }
        i %= remaining;
    }
    if (remaining == 3) indices_.insert(indices_.end(), {earScratch_[0], earScratch_[1], earScratch_[2]});
}

void RenderContext::fillPolygon(std::span<const Vec2> points, Color color) {
    flushClear();
    if (points.size() < 3 || color.a <= 0) return;
    // The spans cope with concave outlines directly, so only the triangle path needs triangulate.
    if (software() && fillBySpans(points, color)) return;
    triangulate(points);
    vertices_.clear();
    for (Vec2 p : points) vertices_.push_back({p, color, {}});
    drawGeometry(vertices_, indices_);
}

void RenderContext::fillCircle(Vec2 center, float radius, Color color, int segments) {
    if (radius <= 0 || color.a <= 0) return;
    // Three segments for every 4 units of radius: 40 gives 30. The limits keep small circles at 12
    // and large ones at 64.
    if (segments <= 0) segments = std::clamp(int(radius * 0.75f), 12, 64);
    pointScratch_.resize(std::size_t(segments));
    for (int i = 0; i < segments; ++i) {
        float a = float(i) / float(segments) * 6.2831853f;
        pointScratch_[std::size_t(i)] = {center.x + std::cos(a) * radius, center.y + std::sin(a) * radius};
    }
    // Passed on as a view, so nothing that fillConvexPolygon calls may change pointScratch_.
    fillConvexPolygon(pointScratch_, color);
}

void RenderContext::drawLine(Vec2 a, Vec2 b, float width, Color color) {
    Vec2 d = b - a;
    float len = d.length();
    if (len <= 1e-6f || width <= 0 || color.a <= 0) return;
    // The normal scaled to half the width: from (0, 0) to (10, 0) with width 4 it is (0, 2), so
    // the corners lie 2 to either side. The length test above keeps len from being zero here.
    Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
    if (software()) {
        const Vec2 quad[4] = {a + n, b + n, b - n, a - n};
        fillConvexPolygon(quad, color);
        return;
    }
    vertices_.clear();
    indices_.clear();
    vertices_.push_back({a + n, color, {}});
    vertices_.push_back({b + n, color, {}});
    vertices_.push_back({b - n, color, {}});
    vertices_.push_back({a - n, color, {}});
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    drawGeometry(vertices_, indices_);
}

void RenderContext::drawPolyline(std::span<const Vec2> points, float width, Color color, bool roundCaps) {
    if (points.size() < 2 || width <= 0 || color.a <= 0) return;
    if (software()) {
        // The software renderer fills a triangle by testing every pixel of its bounding box, which
        // for a long slanted segment is mostly empty: each piece goes as runs of rows instead.
        drawPolylineAsSpans(points, width, color, roundCaps);
        return;
    }
    // One batch: a quad per segment plus a disc at each inner joint (and the ends if round).
    vertices_.clear();
    indices_.clear();
    // base is where this piece starts in the shared batch; its indices are offset by it, as all
    // pieces go out in one drawGeometry call.
    auto addQuad = [&](Vec2 a, Vec2 b) {
        Vec2 d = b - a;
        float len = d.length();
        if (len <= 1e-6f) return;
        Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
        int base = int(vertices_.size());
        vertices_.push_back({a + n, color, {}});
        vertices_.push_back({b + n, color, {}});
        vertices_.push_back({b - n, color, {}});
        vertices_.push_back({a - n, color, {}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    auto addDisc = [&](Vec2 c) {
        // A width of 40 gives 16 sides, and the count stays between 8 and 24. The modulo in the
        // index loop joins the last rim point to the first.
        const int seg = std::clamp(int(width * 0.4f), 8, 24);
        int base = int(vertices_.size());
        vertices_.push_back({c, color, {}});
        for (int i = 0; i < seg; ++i) {
            float a = float(i) / float(seg) * 6.2831853f;
            vertices_.push_back(
                {{c.x + std::cos(a) * width * 0.5f, c.y + std::sin(a) * width * 0.5f}, color, {}});
        }
        for (int i = 0; i < seg; ++i)
            indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % seg});
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) addQuad(points[i], points[i + 1]);
    // The quads of two segments leave a wedge open on the outside of a bend, and the disc covers
    // it.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) addDisc(points[i]);
    if (roundCaps) {
        addDisc(points.front());
        addDisc(points.back());
    }
    drawGeometry(vertices_, indices_);
}

void RenderContext::drawPolylineAsSpans(std::span<const Vec2> points, float width, Color color,
                                        bool roundCaps) {
    // The same pieces as the batched form: a quad per segment, a disc at each joint and round end.
    Vec2 quad[4];
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i], b = points[i + 1], d = b - a;
        const float len = d.length();
        if (len <= 1e-6f) continue;
        const Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
        quad[0] = a + n, quad[1] = b + n, quad[2] = b - n, quad[3] = a - n;
        fillConvexPolygon(quad, color);
    }
    const int seg = std::clamp(int(width * 0.4f), 8, 24);
    auto disc = [&](Vec2 c) {
        // A buffer of its own, because fillConvexPolygon reads these points while it refills
        // vertices_, indices_ and the span buffers.
        discScratch_.resize(std::size_t(seg));
        for (int i = 0; i < seg; ++i) {
            const float a = float(i) / float(seg) * 6.2831853f;
            discScratch_[std::size_t(i)] = {c.x + std::cos(a) * width * 0.5f,
                                            c.y + std::sin(a) * width * 0.5f};
        }
        fillConvexPolygon(discScratch_, color);
    };
    for (std::size_t i = 1; i + 1 < points.size(); ++i) disc(points[i]);
    if (roundCaps) {
        disc(points.front());
        disc(points.back());
    }
}

void RenderContext::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    // Rounded outwards, so pixels the clip covers only in part stay visible.
    SDL_Rect r{int(std::floor(c.x)), int(std::floor(c.y)), int(std::ceil(c.x + c.w) - std::floor(c.x)),
               int(std::ceil(c.y + c.h) - std::floor(c.y))};
    // Rounding could give an empty clip some width: x = 2.5 with w = 0 runs from 2 to 3, one pixel
    // wide.
    if (c.empty()) r.w = r.h = 0;
    // SDL treats an empty clip as "no clip"; a one-pixel clip outside the target hides everything.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void RenderContext::pushClip(const Rect& rect) {
    // The stack holds intersections already worked out, so the top entry alone is the clip in
    // force and popClip has only to apply the one below.
    clips_.push_back(clips_.empty() ? rect : Rect::intersect(clips_.back(), rect));
    applyClip();
}

void RenderContext::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void RenderContext::setClip(const Rect* rect) {
    if (!rect) {
        clips_.clear();
    } else if (clips_.empty()) {
        clips_.push_back(*rect);
    } else {
        // Replaces the innermost clip without cutting it to the one below, unlike pushClip. Null
        // drops the whole stack.
        clips_.back() = *rect;
    }
    applyClip();
}

bool RenderContext::pushTarget(Texture& target) {
    // A held-back clear belongs to the canvas, so it has to run before drawing moves to the
    // texture.
    flushClear();
    if (SDL_SetRenderTarget(renderer_, target.sdl()) != 0) {
        logError("cannot draw into ", target.source().empty() ? "a texture" : target.source(), ": ",
                 SDL_GetError());
        return false;
    }
    // Reached only once SDL has accepted the target, so a failure leaves both stacks as they were.
    // The pointer is kept, so the texture must outlive the matching popTarget.
    targets_.push_back({&target, std::move(clips_)});
    // A vector that was moved from has no promised contents; the new target must start without
    // clips.
    clips_.clear();
    applyClip();
    return true;
}

void RenderContext::popTarget() {
    flushClear();
    if (targets_.empty()) return;
    // Taken back before pop_back destroys the entry that holds them. applyClip comes last, once
    // the outer target is current again.
    clips_ = std::move(targets_.back().clips);
    targets_.pop_back();
    SDL_SetRenderTarget(renderer_, targets_.empty() ? nullptr : targets_.back().target->sdl());
    applyClip();
}

}  // namespace engine
