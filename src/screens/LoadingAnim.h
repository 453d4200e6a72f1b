#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace game {

// A scene load in progress, as the loading text shows it: progress runs from 0 to 0.9 while the
// scene is being prepared (0.9 = ready to open).
struct PendingSceneLoad {
    std::string sceneName;
    float progress = 0;
};

// The loading text of scene changes: "Loading.. 40%" (and a bar, when one is set) while a pending
// scene load is registered in _AsyncProcess; idle otherwise. Logs every scene load while active.
class LoadingAnim : public engine::Component {
  public:
    LoadingAnim();
    ~LoadingAnim() override;

    // The load the text follows, or none. Whoever starts a load that wants it shown registers it
    // here and clears it when done.
    static inline std::shared_ptr<PendingSceneLoad> _AsyncProcess;

    // Kept for content; nothing reads them.
    engine::Ref<engine::Canvas> loadingCanvas;
    std::vector<char> _crs;
    std::string str = "Loading...";
    // Optional bar, filled to progress / 0.9.
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::Text> _LoadingText;

    // "Loading.. N%" for a load progress (0 to 0.9), N rounded down and kept within 0..100.
    static std::string ProgressText(float progress);

  protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate(float dt) override;
    void onDisable() override;

  private:
    void OnSceneLoaded(const engine::SceneInfo& scene);

    engine::SceneManager::Subscription sceneLoaded_;
};

}  // namespace game
