#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/video/VideoPlayer.h"

namespace game {

// The launch's full-screen splash movie: black behind it, the clip scaled to fit its rect, no
// controls. It plays once on unscaled time and then deactivates its object. A clip that does not
// open logs an error and the object goes at once (the launch never waits on the movie).
class SplashMovie : public engine::Graphic {
  public:
    // Inside the assets folder.
    std::string clip = "video/SplashVideo.mp4";

    const engine::VideoPlayer& player() const { return player_; }
    void draw(engine::UiDrawContext& context, const engine::UiFrame& frame) override;

  protected:
    void onStart() override;
    void onUpdate(float dt) override;
    void onDestroy() override;

  private:
    engine::VideoPlayer player_;
};

}  // namespace game
