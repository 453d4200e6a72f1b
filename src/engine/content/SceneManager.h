#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Subsystem.h"

namespace engine {

class ComponentRegistry;
class Engine;
class World;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

// The scene subsystem. loadScene() requested during a frame takes effect at that frame's end:
// the new scene is read and checked first (a bad file leaves the current scene as it is and
// logs the error), then every root not kept across scenes is destroyed, the new objects are
// made (fields set and references resolved before any onCreate), and the loaded listeners run.
// The registry must outlive the manager.
class SceneManager : public Subsystem {
  public:
    SceneManager(Engine& engine, const ComponentRegistry& registry,
                 ContentPaths paths = ContentPaths::bundled());
    ~SceneManager() override;

    // Queued for the end of this frame; a later request in the same frame replaces it.
    void loadScene(std::string name);
    void loadScene(int buildIndex);
    bool loadPending() const { return pending_.has_value(); }

    // Loads at once (start-up, tools, tests); not from inside a component's lifecycle call.
    std::optional<ContentError> loadSceneNow(std::string_view name);
    std::optional<ContentError> loadSceneNow(int buildIndex);
    // One already read by loader().prepare (start-up reads every scene once to check it).
    std::optional<ContentError> loadPreparedNow(SceneLoader::Prepared scene) {
        return apply(std::move(scene));
    }

    const SceneInfo& activeScene() const { return active_; }
    const std::vector<std::string>& buildOrder() { return loader_.buildOrder(); }
    // The last load that failed, until one succeeds.
    const std::optional<ContentError>& lastError() const { return lastError_; }

    // Listeners run after each load, once the new objects are created (before their onStart).
    // A listener stays until its Subscription is dropped.
    class Subscription {
      public:
        Subscription() = default;
        void reset() { alive_.reset(); }
        explicit operator bool() const { return alive_ != nullptr; }

      private:
        friend class SceneManager;
        std::shared_ptr<char> alive_;
    };
    [[nodiscard]] Subscription onSceneLoaded(std::function<void(const SceneInfo&)> listener);

    TemplateLibrary& templates() { return templates_; }
    SceneLoader& loader() { return loader_; }
    const ComponentRegistry& registry() const { return registry_; }

    void endFrame() override;

  private:
    std::optional<ContentError> apply(SceneLoader::Prepared scene);

    struct Listener {
        std::weak_ptr<char> alive;
        std::function<void(const SceneInfo&)> call;
    };

    Engine& engine_;
    const ComponentRegistry& registry_;
    TemplateLibrary templates_;
    SceneLoader loader_;
    SceneInfo active_;
    std::optional<std::variant<std::string, int>> pending_;
    std::optional<ContentError> lastError_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
