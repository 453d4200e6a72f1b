#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/LoadResult.h"
#include "engine/core/Vec2.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class World;

// Object templates by resource path: "LiquidPhysics/DynamicParticle" is
// templates/LiquidPhysics/DynamicParticle.json, one object entry (with children) in the scene
// format. Files are read once and kept; each instance is made in a batch of its own, so its
// fields are set before any of its onCreate calls.
class TemplateLibrary {
  public:
    TemplateLibrary(const ComponentRegistry& registry, ContentPaths paths);
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    const ComponentRegistry& registry() const { return registry_; }
    const ContentPaths& paths() const { return paths_; }

    std::filesystem::path fileOf(std::string_view path) const;
    bool exists(std::string_view path) const;

    // The parsed file. Throws ContentException when it is missing or malformed.
    const nlohmann::json& document(std::string_view path);

    // Whether the template loads (every field, reference and nested template). The answer is
    // kept. A template already being checked counts as loading, so a template may name itself.
    std::optional<ContentError> check(std::string_view path);

    // A new copy under parent (or as a root). On error nothing is created.
    LoadResult instantiate(World& world, std::string_view path, GameObject* parent = nullptr);
    // The same, placed at a world position before its components are created.
    LoadResult instantiateAt(World& world, std::string_view path, Vec2 worldPosition,
                             GameObject* parent = nullptr);

    // Forgets what was read (after content files changed on disk).
    void clear();

  private:
    struct Check {
        bool checking = false;
        bool good = false;
        std::optional<ContentError> error;
    };
    LoadResult make(World& world, std::string_view path, GameObject* parent, const Vec2* worldPosition);

    const ComponentRegistry& registry_;
    ContentPaths paths_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> documents_;
    std::map<std::string, Check, std::less<>> checks_;
};

}  // namespace engine
