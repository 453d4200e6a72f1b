/*
 * Plays one clip over a black rectangle and switches its object off at the end. onStart opens and
 * starts the clip, onUpdate moves it forward, and draw uploads the current picture and places it.
 * The texture and the player are released when the clip finishes, and again on destruction for a
 * movie cut short.
 */
#include "orchestration/SplashMovie.h"

#include <SDL.h>

#include <algorithm>

#include "engine/content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"

namespace game {

void SplashMovie::onStart() {
    // The path is tested first, so a refused one never reaches the player, whose error text then
    // stays empty.
    if (!engine::isSafeContentPath(clip) || !player_.prepare(engine::ContentPaths::bundled().root / clip)) {
        engine::logError("Splash movie \"", clip, "\" does not play: ",
                         player_.error().empty() ? "not a plain asset path" : player_.error());
        gameObject().setActive(false);
        return;
    }
    player_.setLooping(false);
    player_.play();
}

void SplashMovie::onUpdate(float) {
    // Unscaled: the launch may pause game time, the movie still runs its length.
    player_.update(engine().clock().unscaledDeltaTime());
    if (player_.finished()) {
        player_.releaseTexture();
        player_.close();
        gameObject().setActive(false);
    }
}

void SplashMovie::onDestroy() {
    player_.releaseTexture();
    player_.close();
}

void SplashMovie::draw(engine::UiDrawContext& context, const engine::UiFrame& frame) {
    const engine::Vec2 a = frame.canvasPoint(frame.rect.min());
    const engine::Vec2 b = frame.canvasPoint(frame.rect.max());
    // The canvas mapping may swap the corners, so the smaller coordinate and the absolute
    // difference are taken.
    const engine::Rect area{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    context.render.fillRect(area, engine::Color::black());
    SDL_Texture* texture = player_.uploadTo(context.render.renderer());
    if (!texture || player_.width() <= 0 || player_.height() <= 0) return;
    // The smaller ratio keeps the whole picture visible: 1920x1080 in a 1000x1000 area becomes
    // 1000x562.5, with 218.75 of black above and below.
    const float scale = std::min(area.w / float(player_.width()), area.h / float(player_.height()));
    const float w = float(player_.width()) * scale, h = float(player_.height()) * scale;
    const SDL_FRect dst{area.x + (area.w - w) * 0.5f, area.y + (area.h - h) * 0.5f, w, h};
    SDL_RenderCopyF(context.render.renderer(), texture, nullptr, &dst);
}

}  // namespace game
