/*
 * Builds and draws a simple stand-alone scene: a component's coroutine moves the object "Fish" up
 * and down, and the draw function looks it up by name each time and paints it over sky and water.
 */
#include "StartScene.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Task.h"

namespace app {
namespace {

class Bobber : public engine::Component {
  protected:
    void onStart() override { startCoroutine(bob()); }

  private:
    engine::Task bob() {
        // Thirty steps of 4 lift the fish by 120, from 900 to 1020, and thirty more bring it back,
        // so it does not drift.
        for (;;) {
            for (int i = 0; i < 30; ++i) {
                transform().translate({0, 4});
                co_await engine::wait::nextFrame();
            }
            for (int i = 0; i < 30; ++i) {
                transform().translate({0, -4});
                co_await engine::wait::nextFrame();
            }
        }
    }
};

}  // namespace

void buildStartScene(engine::Engine& engine) {
    auto* fish = engine.world().createObject("Fish");
    fish->transform().setLocalPosition({540, 900});
    fish->addComponent<Bobber>();
}

void drawStartScene(engine::Engine& engine, SDL_Renderer* r, int w, int h) {
    SDL_SetRenderDrawColor(r, 120, 200, 255, 255);
    SDL_Rect sky{0, 0, w, h};
    SDL_RenderFillRect(r, &sky);
    SDL_SetRenderDrawColor(r, 30, 110, 220, 255);
    SDL_Rect water{0, h * 2 / 3, w, h / 3};
    SDL_RenderFillRect(r, &water);
    if (auto* fish = engine.world().find("Fish")) {
        auto p = fish->transform().position();
        SDL_SetRenderDrawColor(r, 255, 140, 40, 255);
        // World y grows upwards and SDL's downwards, hence the subtraction: at y 900 on a canvas
        // 1920 high, the block's top is at 960.
        SDL_Rect body{int(p.x) - 120, h - int(p.y) - 60, 240, 120};
        SDL_RenderFillRect(r, &body);
    }
}

}  // namespace app
