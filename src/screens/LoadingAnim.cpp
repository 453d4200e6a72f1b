#include "screens/LoadingAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/LogText.h"

namespace game {

namespace {
constexpr double kReady = 0.9;  // a pending load's progress when the scene is ready to open

double fraction(float progress) {
    if (std::isnan(progress)) return 0;
    return std::clamp(double(progress) / kReady, 0.0, 1.0);
}
}  // namespace

LoadingAnim::LoadingAnim() = default;
LoadingAnim::~LoadingAnim() = default;

std::string LoadingAnim::ProgressText(float progress) {
    // The small nudge keeps a float 0.45 / 0.9 from landing just under 50.
    return "Loading.. " + std::to_string(int(std::floor(fraction(progress) * 100.0 + 1e-4))) + "%";
}

void LoadingAnim::onCreate() {
    _crs.assign(str.begin(), str.end());
}

void LoadingAnim::onEnable() {
    if (auto* own = gameObject().getComponent<engine::Text>()) own->text.clear();
    if (auto* scenes = engine().system<engine::SceneManager>())
        sceneLoaded_ =
            scenes->onSceneLoaded([this](const engine::SceneInfo& scene) { OnSceneLoaded(scene); });
}

void LoadingAnim::onDisable() {
    sceneLoaded_.reset();
}

void LoadingAnim::OnSceneLoaded(const engine::SceneInfo& scene) {
    // Every load replaces the scene before it; there are no additive loads.
    engine::logInfo(LogText::sceneLoadedSingle(scene.name));
}

void LoadingAnim::onUpdate(float) {
    const std::shared_ptr<PendingSceneLoad> pending = _AsyncProcess;
    if (!pending) return;
    if (_progressBar) _progressBar->fillAmount = float(fraction(pending->progress));
    if (_LoadingText) _LoadingText->text = ProgressText(pending->progress);
}

}  // namespace game
