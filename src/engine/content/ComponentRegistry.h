#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/ComponentCheck.h"
#include "engine/content/Field.h"
#include "engine/core/Component.h"

namespace engine {

// A component class known to content by name: how to make one and which fields it exposes.
class ComponentType {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentType(std::string name, std::type_index type, Factory factory,
                  bool (*instanceTest)(const Component&));

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<Component> create() const { return factory_(); }
    // True for a component of this class or one derived from it.
    bool isInstance(const Component& c) const { return isInstance_(c); }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;

    // Adds the fields of a registered base class, for a subclass that declares only its own.
    // Throws std::logic_error when `base` is not a base of this class.
    ComponentType& includeFieldsOf(const ComponentType& base);
    // Adds a rule on the values content gives this class (ComponentCheck).
    ComponentType& check(ComponentCheckFn rule) {
        checks_.push_back(std::move(rule));
        return *this;
    }
    const std::vector<ComponentCheckFn>& checks() const { return checks_; }

  private:
    friend class ComponentRegistry;
    void addField(FieldInfo info);

    std::string name_;
    std::type_index type_;
    Factory factory_;
    bool (*isInstance_)(const Component&);
    std::vector<FieldInfo> fields_;
    std::vector<ComponentCheckFn> checks_;
};

// Every component class that content may name. Registration is explicit, through functions
// called from one place (registerEngineComponents, then the game's), because static libraries
// drop self-registering objects that nothing references.
//
//   registry.add<PinPuller>("PinPuller", field("speed", &PinPuller::speed),
//                                        field("target", &PinPuller::target));
//
// Mistakes in registration (a name used twice, a field name used twice) throw std::logic_error:
// they are the programmer's and show at the first start.
class ComponentRegistry {
  public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    template <ComponentClass C, ComponentClass... Bs>
    requires(std::is_base_of_v<Bs, C>&&...) && std::is_default_constructible_v<C> ComponentType& add(
                                                   std::string name, FieldDef<Bs>... fields) {
        return addWithFactory<C>(
            std::move(name), [] { return std::make_unique<C>(); }, std::move(fields)...);
    }

    template <ComponentClass C, class F, ComponentClass... Bs>
    requires(std::is_base_of_v<Bs, C>&&...) &&
        std::is_invocable_r_v<std::unique_ptr<C>, F> ComponentType& addWithFactory(std::string name,
                                                                                   F factory,
                                                                                   FieldDef<Bs>... fields) {
        ComponentType t(
            std::move(name), typeid(C), [factory]() -> std::unique_ptr<Component> { return factory(); },
            [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; });
        (t.addField(std::move(fields.info)), ...);
        return insert(std::move(t));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    template <class C>
    const ComponentType* find() const {
        return find(std::type_index(typeid(C)));
    }
    // The registered name of a class, else its C++ name (for messages).
    std::string nameOf(std::type_index type) const;
    // In registration order.
    std::vector<const ComponentType*> types() const;

  private:
    ComponentType& insert(ComponentType type);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

}  // namespace engine
