// Fills the software renderer would do pixel by pixel, done as plain rectangles or straight into
// the frame.
#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

bool RenderContext::blendFillIntoFrame(const Rect& rect, Color color) {
    if (!software() || !targets_.empty()) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* frame = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!frame || !frame->pixels || frame->format->BytesPerPixel != 4 || frame->format->Rloss ||
        frame->format->Gloss || frame->format->Bloss)
        return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    // Output pixels as the renderer's own fill would cover them (it truncates).
    auto toOutput = [&](const Rect& r) {
        const int x0 = int((float(vp.x) + r.x) * sx), y0 = int((float(vp.y) + r.y) * sy);
        return SDL_Rect{x0, y0, int(r.w * sx), int(r.h * sy)};
    };
    SDL_Rect area = toOutput(rect);
    SDL_Rect bounds{0, 0, frame->w, frame->h};
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        SDL_Rect clip = toOutput({std::floor(c.x), std::floor(c.y), std::ceil(c.x + c.w) - std::floor(c.x),
                                  std::ceil(c.y + c.h) - std::floor(c.y)});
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
        if (shift == int(f.Rshift) && f.Rmask) return color.r8();
        if (shift == int(f.Gshift) && f.Gmask) return color.g8();
        if (shift == int(f.Bshift) && f.Bmask) return color.b8();
        return 255;  // the alpha byte (or an unused one): the blend's own alpha rule
    };
    const std::uint32_t lowSource = channelAt(0) * a | (channelAt(16) * a) << 16;
    const std::uint32_t highSource = channelAt(8) * a | (channelAt(24) * a) << 16;
    auto divide = [](std::uint32_t lanes) {
        lanes += 0x00800080u;
        return ((lanes + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame->pixels) +
                                                     std::size_t(y) * frame->pitch) +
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

bool RenderContext::fillBySpans(std::span<const Vec2> points, Color color) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (!(sx > 0 && sy > 0)) return false;
    // In output pixels; a pixel is filled when its centre is inside (even-odd, which is the inside
    // of a simple outline either way round), as for triangles.
    float ymin = 1e30f, ymax = -1e30f;
    for (Vec2 p : points) ymin = std::min(ymin, p.y * sy), ymax = std::max(ymax, p.y * sy);
    if (!std::isfinite(ymin) || !std::isfinite(ymax)) return false;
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
            if ((a.y <= yc) == (b.y <= yc)) continue;
            crossings_.push_back((a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y)) * sx);
        }
        std::sort(crossings_.begin(), crossings_.end());
        const std::size_t rowStart = spans_.size();
        for (std::size_t k = 0; k + 1 < crossings_.size(); k += 2) {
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
            for (std::size_t k = 0; k < count; ++k) spans_[previousRow + k].y1 = row + 1;
            spans_.resize(rowStart);
        } else {
            previousRow = rowStart;
            previousCount = count;
        }
    }
    spanRects_.clear();
    // SDL scales these back to output pixels and truncates; a quarter pixel keeps them whole.
    for (const Span& sp : spans_)
        spanRects_.push_back({(float(sp.x0) + 0.25f) / sx, (float(sp.y0) + 0.25f) / sy,
                              (float(sp.x1 - sp.x0) + 0.25f) / sx, (float(sp.y1 - sp.y0) + 0.25f) / sy});
    if (!spanRects_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, color.a8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
        SDL_RenderFillRectsF(renderer_, spanRects_.data(), int(spanRects_.size()));
    }
    return true;
}

}  // namespace engine
