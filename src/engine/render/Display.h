#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Vec2.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct DisplayOptions {
    bool headless = false;  // offscreen video driver, software renderer, no window shown
    // Headless windows are canvas-sized unless this is set; then they take the window size, so a
    // run without a display can letterbox and map input as a phone-sized window does.
    bool headlessAtWindowSize = false;
    int windowWidth = 540;
    int windowHeight = 960;
    int canvasWidth = 1080;  // logical canvas, letterboxed into the window
    int canvasHeight = 1920;
    std::string title = "window";  // the game names its own window
    bool vsync = true;
};

// The window (or offscreen surface) and its renderer, showing a fixed logical canvas letterboxed
// into whatever size the window has.
class Display {
  public:
    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // False with error() set when no video driver or renderer could be had.
    bool open(const DisplayOptions& options);
    void close();
    bool isOpen() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    int canvasWidth() const { return options_.canvasWidth; }
    int canvasHeight() const { return options_.canvasHeight; }
    bool headless() const { return options_.headless; }

    // The canvas area inside the window, in window pixels (the letterbox leaves bars around it).
    struct Viewport {
        float x, y, width, height;
    };
    Viewport viewport() const;
    // Window points <-> canvas pixels (canvas origin top-left, y down), for callers that start
    // from a place in the window (tools, tests). A point in a bar lies outside the canvas.
    Vec2 windowToCanvas(Vec2 windowPoint) const;
    Vec2 canvasToWindow(Vec2 canvasPixel) const;

    // Where an SDL pointer event of this display's window lies on the canvas. The space SDL
    // delivers them in depends on the renderer's logical size, which only the display knows.
    // A mouse event in a bar lies outside the canvas; so does a finger, just past the edge.
    Vec2 mouseEventToCanvas(int x, int y) const;
    Vec2 fingerEventToCanvas(float x, float y) const;

    void present();
    // Reads back what was last drawn, at canvas size, as a PNG.
    bool screenshot(const std::filesystem::path& file) const;

  private:
    Vec2 outputPerWindowPoint() const;
    bool rendererMapsPointerEvents() const;

    DisplayOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
    bool ownsVideoInit_ = false;
};

}  // namespace engine
