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

// Loads everything under a content root into an engine and stops at the first fault:
// - the scenes in build order (every scenes/*.json must be listed in scenes.json and every listed
//   scene must have a file), each replacing the last as in play, so objects kept across scenes
//   are there for the later ones;
// - then each template (templates/**/*.json) and level (levels/**/*.tmj) on its own.
// After each load it runs the checks on what was made. The engine's world is emptied first and
// left empty.
class ContentValidator {
  public:
    // A check of freshly loaded objects (their onCreate has run): an error text, or nothing.
    using Check = std::function<std::optional<std::string>(Engine&)>;
    // A check that names the object and field at fault; the validator fills in the file.
    using ObjectCheck = std::function<std::optional<ContentError>(Engine&)>;
    enum Scope : unsigned { Scenes = 1, Templates = 2, Levels = 4, Everything = 7 };

    struct Report {
        std::size_t scenes = 0, templates = 0, levels = 0, objects = 0;
        std::optional<ContentError> error;
        bool ok() const { return !error.has_value(); }
        // "content ok: 6 scenes, 12 templates, 30 levels, 812 objects"
        std::string summary() const;
    };

    ContentValidator(Engine& engine, const ComponentRegistry& registry, ContentPaths paths);

    // `scope` says after which loads the check runs (a bitwise or of Scope values).
    void addCheck(std::string name, Check check, unsigned scope = Everything);
    void addObjectCheck(std::string name, ObjectCheck check, unsigned scope = Everything);
    Report run();

  private:
    bool afterLoad(Report& report, const std::string& file, Scope kind, std::size_t before);

    Engine& engine_;
    const ComponentRegistry& registry_;
    ContentPaths paths_;
    struct Entry {
        std::string name;
        ObjectCheck check;
        unsigned scope;
    };
    std::vector<Entry> checks_;
};

}  // namespace engine
