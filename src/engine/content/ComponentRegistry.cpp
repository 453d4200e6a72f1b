/*
 * Keeps the table of component classes that content can name, and the fields each one exposes.
 * Registration builds a ComponentType, adds its fields and hands it to insert(), which indexes it
 * by name and by C++ type. Lookups return null for an unknown class, while registration mistakes
 * throw.
 */
#include "engine/content/ComponentRegistry.h"

#include <stdexcept>

#include "engine/content/FieldCodec.h"

namespace engine {

ComponentType::ComponentType(std::string name, std::type_index type, Factory factory,
                             bool (*instanceTest)(const Component&))
    : name_(std::move(name)), type_(type), factory_(std::move(factory)), isInstance_(instanceTest) {}

const FieldInfo* ComponentType::field(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name() == name) return &f;
    return nullptr;
}

void ComponentType::addField(FieldInfo info) {
    if (info.name().empty()) throw std::logic_error("component " + name_ + ": a field without a name");
    if (field(info.name()))
        throw std::logic_error("component " + name_ + ": field " + info.name() + " declared twice");
    fields_.push_back(std::move(info));
}

ComponentType& ComponentType::includeFieldsOf(const ComponentType& base) {
    // The base relation is tested on a real instance, so the factory runs once here. Inherited
    // fields go after those already declared, and a name present in both throws from addField().
    auto probe = create();
    if (!probe || !base.isInstance(*probe))
        throw std::logic_error("component " + name_ + " does not derive from " + base.name());
    for (const FieldInfo& f : base.fields()) addField(f);
    return *this;
}

ComponentType& ComponentRegistry::insert(ComponentType type) {
    // The checks come before the first change, so a refused type leaves the registry as it was.
    if (type.name().empty()) throw std::logic_error("a component registered without a name");
    if (byName_.count(type.name())) throw std::logic_error("component " + type.name() + " registered twice");
    if (byType_.count(type.type()))
        throw std::logic_error("class of component " + type.name() + " is already registered as " +
                               byType_.at(type.type())->name());
    // Each type has its own heap allocation, so the pointers in both maps and the returned
    // reference survive growth of types_.
    types_.push_back(std::make_unique<ComponentType>(std::move(type)));
    ComponentType* t = types_.back().get();
    byName_.emplace(t->name(), t);
    byType_.emplace(t->type(), t);
    return *t;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string ComponentRegistry::nameOf(std::type_index type) const {
    if (const ComponentType* t = find(type)) return t->name();
    return codec::demangle(type.name());
}

std::vector<const ComponentType*> ComponentRegistry::types() const {
    std::vector<const ComponentType*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

}  // namespace engine
