#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/ContentPlan.h"

namespace engine {

class ComponentRegistry;
class ComponentType;
class FieldInfo;
class TemplateLibrary;

// Reads content into a ContentPlan: our object format (scenes, templates) and, through
// TiledLoader, Tiled maps. Every fault throws ContentException naming file, object and field;
// nothing here touches the world.
//
// An object entry:
//   {"id": 3, "name": "Pin", "tag": "Pin", "layer": 10, "active": true,
//    "position": [0, 2], "rotation": 90, "scale": [1, 1], "keepAcrossScenes": false,
//    "components": [{"type": "PinPuller", "enabled": true, "fields": {"speed": 4, "target": 7}}],
//    "children": [ ...entries... ]}
// or an instance of a template or a Tiled level, with changes:
//   {"id": 4, "template": "pins/Pin", "position": [1, 0], "components": [...], "children": [...],
//    "overrides": [{"path": "Handle", "active": false,
//                   "components": [{"type": "SpriteRenderer", "fields": {...}}]},
//                  {"target": 12, "id": 40}]}
// Keys starting with "//" are comments.
class ContentBuilder {
  public:
    ContentBuilder(const ComponentRegistry& registry, TemplateLibrary& templates, ContentPlan& plan);

    const ComponentRegistry& registry() const { return registry_; }
    TemplateLibrary& templates() { return templates_; }
    const ContentPaths& paths() const;
    ContentPlan& plan() { return plan_; }

    // A scene document, {"objects": [...]}, into the plan's roots.
    void readScene(const nlohmann::json& doc, const std::string& file);

    // One object entry of `scope`'s file; `depth` is 1 for an entry of the file's "objects" (or a template's
    // own object).
    std::unique_ptr<PlannedObject> readObject(const nlohmann::json& entry, IdScope& scope, int depth);

    struct PlannedInstance {
        std::unique_ptr<PlannedObject> root;
        IdScope* scope = nullptr;  // the ids inside the instance
    };
    // A template (templates/PATH.json) or a level (levels/NAME.tmj) as a new tree with its own
    // ids. `where` is the entry that asked for it, named when the file is missing.
    PlannedInstance readTemplate(std::string_view path, const ContentError& where);
    PlannedInstance readLevel(std::string_view name, const ContentError& where);

    // A new component of a registered class, not yet attached.
    PlannedComponent makeComponent(const ComponentType& type);
    // Reads a value into one field; references are taken in `scope`. `where` names the object;
    // its field is filled in here.
    void setField(PlannedComponent& component, const FieldInfo& field, const nlohmann::json& value,
                  const IdScope& scope, ContentError where);

  private:
    void readHeader(PlannedObject& object, const nlohmann::json& entry, const ContentError& where);
    void readComponents(PlannedObject& object, const nlohmann::json& list, const IdScope& scope,
                        const ContentError& where);
    void readFields(PlannedComponent& component, const nlohmann::json& fields, const IdScope& scope,
                    const ContentError& where);
    void readOverrides(PlannedObject& root, IdScope& inner, const nlohmann::json& list, IdScope& outer,
                       const ContentError& where);
    void patchComponents(PlannedObject& object, const nlohmann::json& list, const IdScope& scope,
                         const ContentError& where);
    PlannedInstance expand(const std::string& key, const ContentError& where,
                           const std::function<PlannedInstance()>& read);

    const ComponentRegistry& registry_;
    TemplateLibrary& templates_;
    ContentPlan& plan_;
    std::vector<std::string> expanding_;  // templates and levels being read, to refuse cycles
};

// Throws a ContentException at `where` with this message (and field, when given).
[[noreturn]] void contentFail(ContentError where, std::string message, std::string field = {});

// Refuses keys outside `allowed` (comments, "//...", pass).
void checkKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
               const ContentError& where, std::string_view what);

}  // namespace engine
