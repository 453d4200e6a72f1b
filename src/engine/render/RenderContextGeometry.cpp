// Triangles drawn through SDL's geometry, and the rectangle shortcut they take where they can.
#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Sends triangles to SDL_RenderGeometry, after a try at recognising an axis-aligned rectangle that
// can be filled or copied instead. drawGeometry is the way in: it carries out a waiting clear,
// settles whether there is a usable texture and then asks drawAsRect. That either hands the whole
// shape to fillRect or drawTexture and returns true, or draws nothing and returns false. Only
// after a false are the vertices converted into sdlVertices_, which is reused between calls. Blend
// mode stays set on the texture or the renderer, so it is set again before the triangles go out.
SDL_Color toSdl(Color c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}

}  // namespace

bool RenderContext::drawAsRect(std::span<const Vertex> vertices, std::span<const int> indices,
                               const Texture* texture) {
    const std::size_t corners = indices.empty() ? vertices.size() : indices.size();
    if (corners != 6 || (indices.empty() && vertices.size() != 6)) return false;
    auto at = [&](std::size_t i) -> const Vertex* {
        if (indices.empty()) return &vertices[i];
        const int k = indices[i];
        // A bad index yields null, which the bounds loop below turns into a refusal; the later
        // dereferences of at() rely on that loop having checked all six corners.
        return k >= 0 && std::size_t(k) < vertices.size() ? &vertices[std::size_t(k)] : nullptr;
    };
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::size_t i = 0; i < 6; ++i) {
        const Vertex* v = at(i);
        if (!v) return false;
        x0 = std::min(x0, v->position.x), x1 = std::max(x1, v->position.x);
        y0 = std::min(y0, v->position.y), y1 = std::max(y1, v->position.y);
    }
    // Opposite edges must be more than half a pixel apart, so no corner can lie within kOn of
    // both.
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
            // Compared as 8-bit values, so a gradient is refused but a difference lost in the
            // conversion is not.
            if (cc.r != colour.r || cc.g != colour.g || cc.b != colour.b || cc.a != colour.a) return false;
            const bool left = std::fabs(c.position.x - x0) < kOn, right = std::fabs(c.position.x - x1) < kOn;
            const bool top = std::fabs(c.position.y - y0) < kOn, bottom = std::fabs(c.position.y - y1) < kOn;
            if (left == right || top == bottom) return false;  // not on a corner
            // Corners are numbered 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
            const int ix = right ? 1 : 0, iy = bottom ? 1 : 0, corner = ix + 2 * iy;
            if (mask & (1 << corner)) return false;
            mask |= 1 << corner;
            sum += corner;
            if (texture) {
                // Corners on one edge must agree, so that u depends on x alone and v on y alone; a
                // texture turned by 90 degrees fails here.
                if (seenU[ix] && std::fabs(u[ix] - c.uv.x) > kUv) return false;
                if (seenV[iy] && std::fabs(v[iy] - c.uv.y) > kUv) return false;
                u[ix] = c.uv.x, v[iy] = c.uv.y, seenU[ix] = seenV[iy] = true;
            }
        }
        // All four numbers add up to 6, so a triangle on corners 0, 1 and 3 (sum 4) leaves out 2.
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
    // With u from 0.25 to 0.5 on a texture 64 wide this gives texels 16 to 32; an edge at 0.3
    // would fall at 19.2 and be refused below.
    const float sx0 = std::min(u[0], u[1]) * tw, sx1 = std::max(u[0], u[1]) * tw;
    const float sy0 = std::min(v[0], v[1]) * th, sy1 = std::max(v[0], v[1]) * th;
    auto whole = [](float t) { return std::fabs(t - std::round(t)) < 0.01f; };
    if (!whole(sx0) || !whole(sx1) || !whole(sy0) || !whole(sy1)) return false;
    if (sx0 < -0.01f || sy0 < -0.01f || sx1 > tw + 0.01f || sy1 > th + 0.01f || sx1 - sx0 < 0.5f ||
        sy1 - sy0 < 0.5f)
        return false;
    const Rect src{std::round(sx0), std::round(sy0), std::round(sx1 - sx0), std::round(sy1 - sy0)};
    TextureDraw how;
    how.src = &src;
    how.tint = tint;
    // Taking min and max lost the direction, so a mirrored mapping is restored as a flip.
    how.flipX = u[0] > u[1];
    how.flipY = v[0] > v[1];
    drawTexture(texture, dst, how);
    return true;
}

void RenderContext::drawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                                 const Texture* texture) {
    flushClear();
    if (vertices.empty()) return;
    // Settled before the rectangle test, so that both routes fill with the vertex colours alone.
    if (texture && !texture->sdl()) texture = nullptr;
    if (drawAsRect(vertices, indices, texture)) return;
    sdlVertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        sdlVertices_[i] = SDL_Vertex{{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_Texture* t = texture ? texture->sdl() : nullptr;
    if (t) {
        // The tint comes from the vertex colours here, so the texture's own modulation goes back
        // to neutral.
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

}  // namespace engine
