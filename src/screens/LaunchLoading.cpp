#include "screens/LaunchLoading.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "screens/LoadingAnim.h"
#include "state/LogText.h"
#include "state/ScreenState.h"

namespace game {

LaunchLoading::LaunchLoading() = default;
LaunchLoading::~LaunchLoading() = default;

void LaunchLoading::onCreate() {
    fill_ = 0;
    pending_ = std::make_shared<PendingSceneLoad>();
    pending_->sceneName = ScreenState::GameSceneName;
    LoadingAnim::_AsyncProcess = pending_;
    show();
}

void LaunchLoading::onDestroy() {
    if (LoadingAnim::_AsyncProcess == pending_) LoadingAnim::_AsyncProcess.reset();
}

void LaunchLoading::show() {
    if (loadingBar) loadingBar->fillAmount = float(fill_);
    // A scene counts as ready at 0.9, so a full bar reads 100%.
    if (pending_) pending_->progress = float(fill_ * 0.9);
}

void LaunchLoading::onUpdate(float dt) {
    // Kept in double: 300 frames of 1/60 s add up to exactly full, not a frame late.
    fill_ = std::min(1.0, fill_ + kFillPerSecond * double(dt));
    show();
    if (fill_ < 1.0 || stopLoading) return;
    stopLoading = true;
    const std::string& scene = ScreenState::GameSceneName;
    if (auto* scenes = engine().system<engine::SceneManager>()) {
        engine::logInfo("LaunchLoading: opening ", scene);
        scenes->loadScene(scene);
    } else {
        engine::logError(LogText::launchLoadingWithoutScenes, scene);
    }
}

}  // namespace game
