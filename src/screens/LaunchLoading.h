#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

struct PendingSceneLoad;

// The launch loading bar: fills at 0.2 per second of game time and, the first frame it is full,
// opens the level scene (ScreenState::GameSceneName), so the screen lasts 5 s. While it fills it
// is the pending load the loading text follows.
class LaunchLoading : public engine::Component {
  public:
    LaunchLoading();
    ~LaunchLoading() override;

    // Image with a fill amount 0 to 1; the screen still loads on time without one.
    engine::Ref<engine::Image> loadingBar;
    // Set once the level scene has been asked for.
    bool stopLoading = false;

    static constexpr double kFillPerSecond = 0.2;

    // How full the bar is, 0 to 1.
    double fill() const { return fill_; }

  protected:
    void onCreate() override;
    void onUpdate(float dt) override;
    void onDestroy() override;

  private:
    void show();

    double fill_ = 0;
    std::shared_ptr<PendingSceneLoad> pending_;
};

}  // namespace game
