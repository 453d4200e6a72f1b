/*
 * Binds references by id to planned objects, then turns the planned tree into world objects. Ids
 * are registered in a scope and each reference is stored as a request, whose index is the slot
 * that object() and component() look up. resolve() binds the requests once reading is done;
 * materialise() then builds every tree before it runs the field setters, which receive the plan
 * itself to look up their slots. A plan that is not resolved is refused.
 */
#include "engine/content/ContentPlan.h"

#include <stdexcept>

#include "engine/content/ComponentCheck.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Goes down one level per name: "Arm/Hand" finds Arm among the children, then Hand among Arm's. An
// empty path gives the object itself, and among siblings with the same name the first wins.
PlannedObject* PlannedObject::findPath(std::string_view path) {
    PlannedObject* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        PlannedObject* next = nullptr;
        for (auto& c : at->children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// Compares type addresses, so a component with a null type is never found. The result points into
// the vector and is invalidated when that grows.
PlannedComponent* PlannedObject::findComponent(const ComponentType& type) {
    for (auto& c : components)
        if (c.type == &type) return &c;
    return nullptr;
}

void IdScope::add(std::int64_t id, PlannedObject& object) {
    // emplace leaves an existing entry alone, so the first owner keeps the id and the message can
    // name it.
    auto [it, inserted] = ids_.emplace(id, &object);
    if (!inserted)
        throw ContentException(
            {file_, object.name, id, "id",
             "id " + std::to_string(id) + " is already used by \"" + it->second->name + "\""});
}

PlannedObject* IdScope::find(std::int64_t id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

IdScope& ContentPlan::newScope(std::string file) {
    // Each scope has its own allocation, so the pointers held by requests survive growth of this
    // list.
    scopes_.push_back(std::make_unique<IdScope>(std::move(file)));
    return *scopes_.back();
}

int ContentPlan::addRequest(const IdScope& scope, std::int64_t id, std::optional<ComponentMatch> match,
                            ContentError where) {
    requests_.push_back({&scope, id, match, std::move(where)});
    // Requests are only appended, so a slot keeps its meaning: the first is 0, the next 1.
    return int(requests_.size() - 1);
}

void ContentPlan::resolve(const ComponentRegistry& registry) {
    for (Request& r : requests_) {
        r.target = r.scope->find(r.id);
        if (!r.target) {
            ContentError e = r.where;
            e.message =
                "refers to object id " + std::to_string(r.id) + ", which is not in " + r.scope->file();
            throw ContentException(std::move(e));
        }
        // A request for the object alone leaves its component null.
        if (!r.match) continue;
        for (auto& c : r.target->components)
            if (r.match->accepts(*c.instance)) {
                r.component = c.instance.get();
                break;
            }
        if (!r.component) {
            ContentError e = r.where;
            e.message = "refers to object id " + std::to_string(r.id) + " (\"" + r.target->name +
                        "\"), which has no " + registry.nameOf(r.match->type);
            throw ContentException(std::move(e));
        }
    }
    runComponentChecks(roots, *this);
    // Reached only if no reference or component check threw, so a failed plan cannot be
    // materialised.
    resolved_ = true;
}

namespace {

// Makes the parent first because createObject takes the live parent. Setters wait for applySets(),
// as their targets may not exist yet.
void makeObject(World& world, PlannedObject& p, GameObject* parent) {
    GameObject* o = world.createObject(p.name, parent);
    p.made = o;
    o->setTag(p.tag);
    o->setLayer(p.layer);
    o->transform().setLocalPosition(p.position);
    o->transform().setLocalRotation(p.rotation);
    o->transform().setLocalScale(p.scale);
    o->setKeepAcrossScenes(p.keepAcrossScenes);
    o->setActive(p.active);
    for (auto& c : p.components) {
        // References resolved to the instance stay valid: the object owns it now.
        c.live = o->addComponent(std::move(c.instance));
        if (!c.enabled) c.live->setEnabled(false);
    }
    for (auto& child : p.children) makeObject(world, *child, o);
}

void applySets(PlannedObject& p, const ResolvedRefs& refs) {
    for (auto& c : p.components)
        for (auto& set : c.sets) set(*c.live, refs);
    for (auto& child : p.children) applySets(*child, refs);
}

void countObjects(const PlannedObject& p, std::size_t& n) {
    ++n;
    for (auto& c : p.children) countObjects(*c, n);
}

}  // namespace

std::vector<GameObject*> ContentPlan::materialise(World& world, GameObject* parent,
                                                  const std::function<void(GameObject&)>& beforeCreate) {
    if (!resolved_) throw std::logic_error("a content plan is made real before its references are resolved");
    // Also makes a second call throw instead of using the moved-out instances.
    resolved_ = false;  // the instances now belong to the world
    std::vector<GameObject*> made;
    world.beginBatch();
    for (auto& root : roots) {
        makeObject(world, *root, parent);
        made.push_back(root->made);
    }
    // A separate loop, since a field in the first root may refer to an object in the second, whose
    // made pointer is null until it is built.
    for (auto& root : roots) applySets(*root, *this);
    if (beforeCreate)
        for (GameObject* o : made) beforeCreate(*o);
    world.endBatch();
    return made;
}

std::size_t ContentPlan::objectCount() const {
    std::size_t n = 0;
    for (auto& r : roots) countObjects(*r, n);
    return n;
}

// The target comes from resolve() and made from makeObject(), so between the two this returns
// null. A slot out of range throws.
GameObject* ContentPlan::object(int slot) const {
    return requests_.at(std::size_t(slot)).target->made;
}

Component* ContentPlan::component(int slot) const {
    return requests_.at(std::size_t(slot)).component;
}

}  // namespace engine
