#pragma once

struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace app {

// The first screen until the content scenes take over: a fish-coloured block bobbing over water,
// moved by a timed sequence so the clock and scheduler visibly drive the window.
void buildStartScene(engine::Engine& engine);
void drawStartScene(engine::Engine& engine, SDL_Renderer* renderer, int canvasWidth, int canvasHeight);

}  // namespace app
