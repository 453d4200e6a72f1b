#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

class ComponentRegistry;
class ComponentType;
class GameObject;
class World;

// A component read from a file: made but not yet attached, with the field values waiting to be set.
struct PlannedComponent {
    const ComponentType* type = nullptr;  // null for one the loader adds itself (MapShape)
    std::unique_ptr<Component> instance;
    bool enabled = true;
    std::vector<FieldInfo::Apply> sets;  // applied in this order, so a later value wins
    Component* live = nullptr;           // once attached
};

// An object read from a file, before it exists in the world.
struct PlannedObject {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    bool keepAcrossScenes = false;
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
    std::vector<PlannedComponent> components;
    std::vector<std::unique_ptr<PlannedObject>> children;

    // For messages: the file it was read from and its id there (0 if none).
    std::string file;
    std::int64_t id = 0;
    GameObject* made = nullptr;  // set while the plan is made real

    // A descendant by a path of names separated by '/'.
    PlannedObject* findPath(std::string_view path);
    PlannedComponent* findComponent(const ComponentType& type);
};

// The object ids of one file (a scene, or one instance of a template or a level).
class IdScope {
  public:
    explicit IdScope(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }
    // Throws ContentException when the id is taken.
    void add(std::int64_t id, PlannedObject& object);
    PlannedObject* find(std::int64_t id) const;

  private:
    std::string file_;
    std::map<std::int64_t, PlannedObject*> ids_;
};

// Everything one load will create. Reading fills it and may fail without side effects;
// resolve() checks every reference; materialise() then makes the objects and cannot fail.
class ContentPlan : public ResolvedRefs {
  public:
    ContentPlan() = default;
    ContentPlan(const ContentPlan&) = delete;
    ContentPlan& operator=(const ContentPlan&) = delete;

    std::vector<std::unique_ptr<PlannedObject>> roots;

    IdScope& newScope(std::string file);

    // A reference by id, from the field described by `where`. With a match, the reference wants
    // a component of that class on the object.
    int addRequest(const IdScope& scope, std::int64_t id, std::optional<ComponentMatch> match,
                   ContentError where);

    // Finds every requested object; throws ContentException for the first dangling reference.
    void resolve(const ComponentRegistry& registry);

    // Makes the objects in one batch: every field is set and every reference resolved before any
    // onCreate. `beforeCreate` may place the new roots. Call once, after resolve().
    std::vector<GameObject*> materialise(World& world, GameObject* parent,
                                         const std::function<void(GameObject&)>& beforeCreate = {});

    std::size_t objectCount() const;

    GameObject* object(int slot) const override;
    Component* component(int slot) const override;

  private:
    struct Request {
        const IdScope* scope;
        std::int64_t id;
        std::optional<ComponentMatch> match;
        ContentError where;
        PlannedObject* target = nullptr;
        Component* component = nullptr;
    };

    std::vector<std::unique_ptr<IdScope>> scopes_;
    std::vector<Request> requests_;
    bool resolved_ = false;
};

}  // namespace engine
