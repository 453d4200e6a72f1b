#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"

namespace engine {

class ComponentRegistry;
class Engine;

// Loads every scene (scenes/*.json, each listed once in scenes.json), template
// (templates/**/*.json) and level (levels/**/*.tmj) under a content root into an engine, one at a
// time, runs the extra checks on what was made, and unloads it again. Stops at the first fault.
class ContentValidator {
  public:
    // A check of freshly loaded objects (their onCreate has run): an error text, or nothing.
    using Check = std::function<std::optional<std::string>(Engine&)>;

    struct Report {
        std::size_t scenes = 0, templates = 0, levels = 0, objects = 0;
        std::optional<ContentError> error;
        bool ok() const { return !error.has_value(); }
        // "content ok: 6 scenes, 12 templates, 30 levels, 812 objects"
        std::string summary() const;
    };

    ContentValidator(Engine& engine, const ComponentRegistry& registry, ContentPaths paths);

    void addCheck(std::string name, Check check);
    Report run();

  private:
    bool afterLoad(Report& report, const std::string& file);

    Engine& engine_;
    const ComponentRegistry& registry_;
    ContentPaths paths_;
    std::vector<std::pair<std::string, Check>> checks_;
};

}  // namespace engine
