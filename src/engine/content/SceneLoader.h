#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentPlan.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class TemplateLibrary;
class World;

// Scenes are scenes/NAME.json, {"objects": [...]} in the object format of ContentBuilder.
// scenes/scenes.json, {"scenes": ["Launch", "Loading", ...]}, lists them in build order: a
// scene's build index is its place there, and only listed scenes load by name.
//
// Loading is two steps so that a bad file changes nothing: prepare() reads and checks the whole
// scene, and instantiate() makes its objects, which cannot fail.
class SceneLoader {
  public:
    struct Prepared {
        std::string name;
        int buildIndex = -1;
        std::unique_ptr<ContentPlan> plan;
        std::optional<ContentError> error;
        bool ok() const { return !error.has_value(); }
    };

    SceneLoader(const ComponentRegistry& registry, TemplateLibrary& templates);

    // Reads scenes.json (again). Loads by name or index read it on first use.
    std::optional<ContentError> readSceneList();
    const std::vector<std::string>& buildOrder();
    int buildIndexOf(std::string_view name);

    Prepared prepare(std::string_view name);
    Prepared prepare(int buildIndex);
    // Any scene file, listed or not (tests, the content validator).
    Prepared prepareFile(const std::filesystem::path& file, std::string name = {});

    // Makes the objects of a prepared scene in one batch. Empties `scene`.
    std::vector<GameObject*> instantiate(World& world, Prepared& scene);

  private:
    bool ensureList(Prepared& failure);

    const ComponentRegistry& registry_;
    TemplateLibrary& templates_;
    std::vector<std::string> buildOrder_;
    std::optional<ContentError> listError_;
    bool listRead_ = false;
};

}  // namespace engine
