#include "engine/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

Display::~Display() {
    close();
}

bool Display::open(const DisplayOptions& options) {
    close();
    options_ = options;
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Offscreen frames are read back on the CPU; without this SDL loads EGL and Mesa for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("cannot start video: ") + SDL_GetError();
            return false;
        }
        ownsVideoInit_ = true;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless) flags = SDL_WINDOW_HIDDEN;
    const bool canvasSized = options.headless && !options.headlessAtWindowSize;
    int w = canvasSized ? options.canvasWidth : options.windowWidth;
    int h = canvasSized ? options.canvasHeight : options.windowHeight;
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    Uint32 rflags = options.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (!options.headless && options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_ && !options.headless) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot create a renderer: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetLogicalSize(renderer_, options.canvasWidth, options.canvasHeight);
    return true;
}

void Display::close() {
    // The renderer belongs to the window and so goes first. Clearing the pointers and the flag
    // makes a repeated close() harmless.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (ownsVideoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideoInit_ = false;
}

Display::Viewport Display::viewport() const {
    int ww = options_.canvasWidth, wh = options_.canvasHeight;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ww, &wh);
    const float cw = float(options_.canvasWidth), ch = float(options_.canvasHeight);
    float scale = std::min(float(ww) / cw, float(wh) / ch);
    float vw = cw * scale, vh = ch * scale;
    return {(float(ww) - vw) * 0.5f, (float(wh) - vh) * 0.5f, vw, vh};
}

Vec2 Display::outputPerWindowPoint() const {
    // Mouse events arrive in window points; the renderer output may be larger on high-DPI screens.
    if (!window_ || !renderer_) return {1, 1};
    int ww, wh, ow, oh;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ww <= 0 || wh <= 0) return {1, 1};
    return {float(ow) / float(ww), float(oh) / float(wh)};
}

Vec2 Display::windowToCanvas(Vec2 p) const {
    const Vec2 s = outputPerWindowPoint();
    const Viewport v = viewport();
    return {(p.x * s.x - v.x) * float(options_.canvasWidth) / v.width,
            (p.y * s.y - v.y) * float(options_.canvasHeight) / v.height};
}

Vec2 Display::canvasToWindow(Vec2 c) const {
    const Vec2 s = outputPerWindowPoint();
    const Viewport v = viewport();
    return {(v.x + c.x * v.width / float(options_.canvasWidth)) / s.x,
            (v.y + c.y * v.height / float(options_.canvasHeight)) / s.y};
}

// Once SDL_RenderSetLogicalSize is set, the renderer's event watch (SDL_RendererEventWatch) rewrites
// pointer events as they are queued: mouse positions become logical pixels, the letterbox removed,
// and finger positions fractions of the logical viewport, clamped onto its edges when the finger is
// in a bar. High-DPI windows need nothing more: mouse events come in window points, and the watch
// subtracts the viewport turned from output pixels into points (its dpi_scale, window size / output
// size, renewed on every size or display change) and divides by points per logical pixel (scale x
// dpi_scale), which gives logical pixels whatever the output has per point; finger fractions are
// of the window, and the viewport is the same fraction of the window as of the output.
bool Display::rendererMapsPointerEvents() const {
    if (!renderer_) return false;
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer_, &w, &h);
    return w > 0 && h > 0;
}

Vec2 Display::mouseEventToCanvas(int x, int y) const {
    const Vec2 p{float(x), float(y)};
    return rendererMapsPointerEvents() ? p : windowToCanvas(p);
}

Vec2 Display::fingerEventToCanvas(float x, float y) const {
    const float cw = float(options_.canvasWidth), ch = float(options_.canvasHeight);
    if (rendererMapsPointerEvents()) {
        // SDL clamps a finger in a bar onto the edge; put it just past the edge instead, so a tap in
        // a bar misses what lies along the edge (as the mouse does) and a drag into a bar follows it.
        constexpr float kPastEdge = 1;
        auto onAxis = [](float f, float size) {
            if (f <= 0) return -kPastEdge;
            if (f >= 1) return size + kPastEdge;
            return f * size;
        };
        return {onAxis(x, cw), onAxis(y, ch)};
    }
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return {x * cw, y * ch};
    return windowToCanvas({x * float(w), y * float(h)});
}

void Display::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool Display::screenshot(const std::filesystem::path& file) const {
    if (!renderer_) return false;
    const int w = options_.canvasWidth, h = options_.canvasHeight;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    // With a logical size set, reading the whole output gives the letterboxed window; read the
    // viewport and scale it to canvas size.
    SDL_Rect vp{0, 0, w, h};
    int ow = w, oh = h;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    bool ok;
    if (ow == w && oh == h) {
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                  surface->pitch) == 0;
    } else {
        Viewport v = viewport();
        vp = {int(v.x), int(v.y), int(v.width), int(v.height)};
        SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, vp.w, vp.h, 32, SDL_PIXELFORMAT_ABGR8888);
        // Clearing the logical size makes vp count in plain output pixels from the corner of the
        // output. It is set again below whether or not the read worked, since later drawing
        // depends on it.
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
        ok = raw &&
             SDL_RenderReadPixels(renderer_, &vp, SDL_PIXELFORMAT_ABGR8888, raw->pixels, raw->pitch) == 0;
        SDL_RenderSetLogicalSize(renderer_, w, h);
        if (ok) ok = SDL_BlitScaled(raw, nullptr, surface, nullptr) == 0;
        if (raw) SDL_FreeSurface(raw);
    }
    if (ok) ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) logError("screenshot to ", file.string(), " failed: ", SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
