#pragma once
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_FRect;

namespace engine {

class Texture;

// One corner of a triangle: canvas position, colour (multiplies the texture) and texture
// coordinate (0..1 over the whole texture).
struct Vertex {
    Vec2 position;
    Color color = Color::white();
    Vec2 uv;
};

// Drawing in canvas pixels (origin top-left, y down) over the SDL renderer. Everything the world
// and the UI draw goes through here. Scratch buffers are kept between calls, so drawing does not
// allocate once they have grown to the frame's largest shape.
class RenderContext {
  public:
    RenderContext(SDL_Renderer* renderer, int canvasWidth, int canvasHeight);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    int canvasWidth() const { return canvasWidth_; }
    int canvasHeight() const { return canvasHeight_; }
    // Size of what is drawn into now: the canvas, or the pushed target texture.
    int targetWidth() const;
    int targetHeight() const;

    // Fills the whole current target (ignores the clip).
    void clear(Color color);
    // The same, left until the next drawing, which drops it when it is an opaque image over the
    // whole canvas (a backdrop): the software renderer then fills every pixel once, not twice.
    // flushClear() does a clear still waiting; call it before drawing past this context.
    void clearBeforeNextDraw(Color color);
    void flushClear();
    void fillRect(const Rect& rect, Color color);
    // With the software renderer, large translucent fills are blended straight into the frame
    // (SDL's per-pixel blend made a dimmed full-screen page cost 6-12 ms); false sends them through
    // the renderer as well, for comparison.
    bool blendLargeFillsDirectly = true;
    // Outline drawn inside the rectangle.
    void strokeRect(const Rect& rect, Color color, float thickness = 1);

    struct TextureDraw {
        const Rect* src = nullptr;    // texture pixels; null = the whole texture
        Color tint = Color::white();  // multiplies colour and alpha
        float rotation = 0;           // degrees, counter-clockwise as seen on screen
        Vec2 pivot{0.5f, 0.5f};       // rotation centre as a fraction of dst (0,0 = top-left)
        bool flipX = false;
        bool flipY = false;
    };
    // Null texture draws nothing.
    void drawTexture(const Texture* texture, const Rect& dst);
    void drawTexture(const Texture* texture, const Rect& dst, const TextureDraw& how);

    // Triangles; indices may be empty (then every three vertices make one). Texture may be null.
    void drawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                      const Texture* texture = nullptr);

    // Shapes built on drawGeometry.
    void fillConvexPolygon(std::span<const Vec2> points, Color color);
    // Any simple polygon (concave allowed), either winding.
    void fillPolygon(std::span<const Vec2> points, Color color);
    void fillCircle(Vec2 center, float radius, Color color, int segments = 0);
    // A thick polyline with round joins left out: each segment a quad, joints filled by discs.
    void drawPolyline(std::span<const Vec2> points, float width, Color color, bool roundCaps = true);
    void drawLine(Vec2 a, Vec2 b, float width, Color color);

    // Clip rectangles in the current target's pixels. push intersects with the clip in force.
    void pushClip(const Rect& rect);
    void popClip();
    // Replaces the clip in force (null = none) without touching the stack.
    void setClip(const Rect* rect);
    const Rect* clip() const { return clips_.empty() ? nullptr : &clips_.back(); }

    // Draws go into the texture (made with Texture::Access::Target) until popTarget. While a
    // target is pushed, coordinates are its pixels. False when SDL refuses.
    bool pushTarget(Texture& target);
    void popTarget();
    bool drawingToCanvas() const { return targets_.empty(); }

    // The software renderer does per pixel on this thread what a GPU does: drawers may choose
    // cheaper forms for it.
    bool software();
    // Output pixels per canvas pixel when the renderer scales both axes alike; 0 otherwise.
    float outputScale() const;

  private:
    // Two triangles that tile an axis-aligned rectangle in one colour, with the texture mapped
    // straight onto it (whole texels), go as a rectangle copy or fill: the software renderer fills
    // triangles pixel by pixel several times slower. False when the geometry is anything else.
    bool drawAsRect(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture);
    // The software renderer fills triangles pixel by pixel; a solid simple polygon goes much faster
    // as runs of rows (one rectangle per run of rows with the same spans). False when not used.
    bool fillBySpans(std::span<const Vec2> points, Color color);
    // True when done: the queued draws are run first, then the pixels of the window surface blended.
    bool blendFillIntoFrame(const Rect& rect, Color color);
    void drawPolylineAsSpans(std::span<const Vec2> points, float width, Color color, bool roundCaps);
    void applyClip();
    void triangulate(std::span<const Vec2> points);

    SDL_Renderer* renderer_;
    int canvasWidth_, canvasHeight_;
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> earScratch_;
    std::vector<Vec2> pointScratch_;
    std::vector<Vec2> discScratch_;
    std::vector<Rect> clips_;
    struct Span {
        int x0, x1, y0, y1;
    };
    std::vector<Span> spans_;
    std::vector<SDL_FRect> spanRects_;
    std::vector<float> crossings_;
    int software_ = -1;  // unknown until first asked
    bool clearPending_ = false;
    Color pendingClear_;
    struct TargetFrame {
        Texture* target;
        std::vector<Rect> clips;
    };
    std::vector<TargetFrame> targets_;
};

}  // namespace engine
