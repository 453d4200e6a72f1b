#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

// What a field holds, as content sees it.
enum class FieldKind {
    Int,
    Float,
    Double,
    Bool,
    String,
    Vec2,
    Color,
    Enum,
    Object,
    Component,
    Template,
    List,
    Struct
};

struct FieldMember;

struct FieldType {
    FieldKind kind = FieldKind::Int;
    std::vector<std::string> enumNames;        // Enum: the names content may use
    std::string componentName;                 // Component: the C++ class a reference must point at
    std::shared_ptr<const FieldType> element;  // List: what each entry holds
    std::vector<FieldMember> members;          // Struct: its members by name

    static FieldType of(FieldKind kind);

    // For messages: "a whole number", "a list (each: an object reference)", "one of Tap, Drag".
    std::string describe() const;
    // The kind of one value: the element's for lists.
    FieldKind valueKind() const { return kind == FieldKind::List && element ? element->valueKind() : kind; }
    bool isList() const { return kind == FieldKind::List; }
};

// A struct member's name and type. Not a std::pair: a pair may not hold the incomplete FieldType
// (clang's standard library checks refuse it).
struct FieldMember {
    FieldMember(std::string name, FieldType type) : first(std::move(name)), second(std::move(type)) {}
    std::string first;
    FieldType second;
};

inline FieldType FieldType::of(FieldKind kind) {
    FieldType t;
    t.kind = kind;
    return t;
}

// A value that does not fit its field. `where` locates it inside the value ("[2]" of a list).
struct FieldValueError {
    std::string message;
    std::string where;
};

// What a component reference accepts: a component that is (or derives from) one class.
struct ComponentMatch {
    std::type_index type;
    bool (*accepts)(const Component&);
};

// The loader side of reading a value: references are asked for by id and answered once every
// object of the file exists; template paths are checked against the template library.
class FieldReader {
  public:
    virtual ~FieldReader() = default;
    virtual int requestObject(std::int64_t id) = 0;
    virtual int requestComponent(std::int64_t id, const ComponentMatch& match) = 0;
    // Throws FieldValueError when the template is missing or does not load.
    virtual TemplateRef templateRef(const std::string& path) = 0;
};

// Answers to the requests above, valid after the file's objects were created.
class ResolvedRefs {
  public:
    virtual ~ResolvedRefs() = default;
    virtual GameObject* object(int slot) const = 0;
    virtual Component* component(int slot) const = 0;
};

// The writing side: the id an object has in the file being written, 0 when it has none.
class ObjectIds {
  public:
    virtual ~ObjectIds() = default;
    virtual std::int64_t idOf(const GameObject* object) const = 0;
};

// A decoded value, made final once references are resolved.
template <class T>
using Built = std::function<T(const ResolvedRefs&)>;

// Enums take their content names from a function found by argument-dependent lookup:
//   ENGINE_ENUM_NAMES(PinMode, {PinMode::Tap, "Tap"}, {PinMode::Drag, "Drag"})
// next to the enum, in the enum's namespace.
#define ENGINE_ENUM_NAMES(Enum, ...)                                            \
    [[maybe_unused]] inline auto engineEnumNames(Enum) {                        \
        return std::to_array<std::pair<Enum, std::string_view>>({__VA_ARGS__}); \
    }

// Plain structs (settings blocks, keyframes) take their members from a function found the same
// way; content writes them as JSON objects, and a value only changes the members it names:
//   ENGINE_STRUCT_FIELDS(ColorKey, member("t", &ColorKey::t), member("color", &ColorKey::color))
template <class S, class T>
struct StructMember {
    const char* name;
    T S::*pointer;
};
template <class S, class T>
constexpr StructMember<S, T> member(const char* name, T S::*pointer) {
    return {name, pointer};
}
#define ENGINE_STRUCT_FIELDS(Struct, ...)                            \
    [[maybe_unused]] inline auto engineStructFields(const Struct*) { \
        using ::engine::member;                                      \
        return std::make_tuple(__VA_ARGS__);                         \
    }

template <class T>
concept ReflectedStruct = std::is_class_v<T> && requires(const T* s) {
    engineStructFields(s);
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T e) {
    engineEnumNames(e);
};

template <class T>
concept ComponentClass = std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>;

namespace codec {
std::string describeJson(const nlohmann::json& value);
std::int64_t readInteger(const nlohmann::json& value, std::int64_t min, std::int64_t max);
double readNumber(const nlohmann::json& value);
float readFloat(const nlohmann::json& value);
bool readBool(const nlohmann::json& value);
std::string readString(const nlohmann::json& value);
Vec2 readVec2(const nlohmann::json& value);
Color readColor(const nlohmann::json& value);
nlohmann::json writeColor(Color c);
// An object id: a whole number above 0, or 0 / null for none.
std::int64_t readId(const nlohmann::json& value);
std::string readEnumName(const nlohmann::json& value, const std::vector<std::string>& names);
// A readable C++ class name from typeid(...).name().
std::string demangle(const char* mangled);
}  // namespace codec

// One specialisation per supported field type. Plain values have read(); values that hold
// references have decode(), which returns a builder. A type without a Codec does not compile.
template <class T>
struct Codec;

template <class T>
concept PlainCodec = requires(const nlohmann::json& j, FieldReader& r) {
    { Codec<T>::read(j, r) } -> std::convertible_to<T>;
};

template <class T>
concept FieldValue = requires {
    Codec<T>::type();
};

// A codec that can change an existing value in place (structs: only the members named).
template <class T>
concept PatchCodec = requires(const nlohmann::json& j, FieldReader& r) {
    { Codec<T>::decodePatch(j, r) } -> std::convertible_to<std::function<void(T&, const ResolvedRefs&)>>;
};

template <class T>
Built<T> decodeValue(const nlohmann::json& value, FieldReader& reader) {
    if constexpr (PatchCodec<T>) {
        auto patch = Codec<T>::decodePatch(value, reader);
        return [patch = std::move(patch)](const ResolvedRefs& refs) {
            T v{};
            patch(v, refs);
            return v;
        };
    } else if constexpr (PlainCodec<T>) {
        T v = Codec<T>::read(value, reader);
        return [v = std::move(v)](const ResolvedRefs&) { return v; };
    } else {
        return Codec<T>::decode(value, reader);
    }
}

template <>
struct Codec<bool> {
    static FieldType type() { return FieldType::of(FieldKind::Bool); }
    static bool read(const nlohmann::json& j, FieldReader&) { return codec::readBool(j); }
    static nlohmann::json encode(bool v, const ObjectIds&) { return v; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Codec<T> {
    static FieldType type() { return FieldType::of(FieldKind::Int); }
    static T read(const nlohmann::json& j, FieldReader&) {
        return T(codec::readInteger(
            j, std::int64_t(std::numeric_limits<T>::min()),
            std::int64_t(std::min<std::uint64_t>(std::numeric_limits<T>::max(),
                                                 std::numeric_limits<std::int64_t>::max()))));
    }
    static nlohmann::json encode(T v, const ObjectIds&) { return v; }
};

template <>
struct Codec<float> {
    static FieldType type() { return FieldType::of(FieldKind::Float); }
    static float read(const nlohmann::json& j, FieldReader&) { return codec::readFloat(j); }
    static nlohmann::json encode(float v, const ObjectIds&) { return v; }
};

template <>
struct Codec<double> {
    static FieldType type() { return FieldType::of(FieldKind::Double); }
    static double read(const nlohmann::json& j, FieldReader&) { return codec::readNumber(j); }
    static nlohmann::json encode(double v, const ObjectIds&) { return v; }
};

template <>
struct Codec<std::string> {
    static FieldType type() { return FieldType::of(FieldKind::String); }
    static std::string read(const nlohmann::json& j, FieldReader&) { return codec::readString(j); }
    static nlohmann::json encode(const std::string& v, const ObjectIds&) { return v; }
};

template <>
struct Codec<Vec2> {
    static FieldType type() { return FieldType::of(FieldKind::Vec2); }
    static Vec2 read(const nlohmann::json& j, FieldReader&) { return codec::readVec2(j); }
    static nlohmann::json encode(Vec2 v, const ObjectIds&) { return nlohmann::json::array({v.x, v.y}); }
};

template <>
struct Codec<Color> {
    static FieldType type() { return FieldType::of(FieldKind::Color); }
    static Color read(const nlohmann::json& j, FieldReader&) { return codec::readColor(j); }
    static nlohmann::json encode(Color c, const ObjectIds&) { return codec::writeColor(c); }
};

template <NamedEnum E>
struct Codec<E> {
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (auto& [value, name] : engineEnumNames(E{})) out.emplace_back(name);
        return out;
    }
    static FieldType type() {
        FieldType t = FieldType::of(FieldKind::Enum);
        t.enumNames = names();
        return t;
    }
    static E read(const nlohmann::json& j, FieldReader&) {
        std::string name = codec::readEnumName(j, names());
        for (auto& [value, n] : engineEnumNames(E{}))
            if (n == name) return value;
        return E{};  // readEnumName has refused anything else
    }
    static nlohmann::json encode(E v, const ObjectIds&) {
        for (auto& [value, name] : engineEnumNames(E{}))
            if (value == v) return std::string(name);
        return nullptr;
    }
};

template <>
struct Codec<TemplateRef> {
    static FieldType type() { return FieldType::of(FieldKind::Template); }
    static TemplateRef read(const nlohmann::json& j, FieldReader& reader) {
        if (j.is_null()) return {};
        return reader.templateRef(codec::readString(j));
    }
    static nlohmann::json encode(const TemplateRef& v, const ObjectIds&) {
        return v.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path());
    }
};

template <>
struct Codec<Ref<GameObject>> {
    static FieldType type() { return FieldType::of(FieldKind::Object); }
    static Built<Ref<GameObject>> decode(const nlohmann::json& j, FieldReader& reader) {
        std::int64_t id = codec::readId(j);
        if (id == 0) return [](const ResolvedRefs&) { return Ref<GameObject>(); };
        int slot = reader.requestObject(id);
        return [slot](const ResolvedRefs& refs) { return Ref<GameObject>(refs.object(slot)); };
    }
    static nlohmann::json encode(const Ref<GameObject>& v, const ObjectIds& ids) {
        std::int64_t id = ids.idOf(v.get());
        return id ? nlohmann::json(id) : nlohmann::json(nullptr);
    }
};

// A reference to a component of class C on the object with that id.
template <ComponentClass C>
struct Codec<Ref<C>> {
    static FieldType type() {
        FieldType t = FieldType::of(FieldKind::Component);
        t.componentName = codec::demangle(typeid(C).name());
        return t;
    }
    static Built<Ref<C>> decode(const nlohmann::json& j, FieldReader& reader) {
        std::int64_t id = codec::readId(j);
        if (id == 0) return [](const ResolvedRefs&) { return Ref<C>(); };
        ComponentMatch match{typeid(C),
                             [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; }};
        int slot = reader.requestComponent(id, match);
        return [slot](const ResolvedRefs& refs) { return Ref<C>(dynamic_cast<C*>(refs.component(slot))); };
    }
    static nlohmann::json encode(const Ref<C>& v, const ObjectIds& ids) {
        std::int64_t id = v ? ids.idOf(&v->gameObject()) : 0;
        return id ? nlohmann::json(id) : nlohmann::json(nullptr);
    }
};

template <FieldValue T>
struct Codec<std::vector<T>> {
    static FieldType type() {
        FieldType t = FieldType::of(FieldKind::List);
        t.element = std::make_shared<const FieldType>(Codec<T>::type());
        return t;
    }
    static Built<std::vector<T>> decode(const nlohmann::json& j, FieldReader& reader) {
        if (!j.is_array()) throw FieldValueError{"expected a list, got " + codec::describeJson(j), ""};
        std::vector<Built<T>> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                items.push_back(decodeValue<T>(j[i], reader));
            } catch (FieldValueError& e) {
                e.where = "[" + std::to_string(i) + "]" + e.where;
                throw;
            }
        }
        return [items = std::move(items)](const ResolvedRefs& refs) {
            std::vector<T> out;
            out.reserve(items.size());
            for (auto& item : items) out.push_back(item(refs));
            return out;
        };
    }
    static nlohmann::json encode(const std::vector<T>& v, const ObjectIds& ids) {
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : v) out.push_back(Codec<T>::encode(item, ids));
        return out;
    }
};

template <ReflectedStruct S>
struct Codec<S> {
    using Patch = std::function<void(S&, const ResolvedRefs&)>;

    static FieldType type() {
        FieldType t = FieldType::of(FieldKind::Struct);
        std::apply([&](auto... m) { (t.members.emplace_back(m.name, memberType(m)), ...); },
                   engineStructFields(static_cast<const S*>(nullptr)));
        return t;
    }
    static Patch decodePatch(const nlohmann::json& j, FieldReader& reader) {
        if (!j.is_object())
            throw FieldValueError{"expected an object of members, got " + codec::describeJson(j), ""};
        const auto members = engineStructFields(static_cast<const S*>(nullptr));
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            std::apply([&](auto... m) { ((known = known || it.key() == m.name), ...); }, members);
            if (!known) throw FieldValueError{"there is no member \"" + it.key() + "\"", ""};
        }
        std::vector<Patch> patches;
        std::apply([&](auto... m) { (addMember(patches, j, reader, m), ...); }, members);
        return [patches = std::move(patches)](S& s, const ResolvedRefs& refs) {
            for (auto& p : patches) p(s, refs);
        };
    }
    static nlohmann::json encode(const S& s, const ObjectIds& ids) {
        nlohmann::json out = nlohmann::json::object();
        std::apply(
            [&](auto... m) {
                ((out[m.name] =
                      Codec<std::remove_cvref_t<decltype(s.*(m.pointer))>>::encode(s.*(m.pointer), ids)),
                 ...);
            },
            engineStructFields(static_cast<const S*>(nullptr)));
        return out;
    }

  private:
    template <class T>
    static FieldType memberType(StructMember<S, T>) {
        return Codec<T>::type();
    }
    template <class T>
    static void addMember(std::vector<Patch>& patches, const nlohmann::json& j, FieldReader& reader,
                          StructMember<S, T> m) {
        auto it = j.find(m.name);
        if (it == j.end()) return;
        try {
            if constexpr (PatchCodec<T>) {
                auto inner = Codec<T>::decodePatch(*it, reader);
                patches.push_back([p = m.pointer, inner = std::move(inner)](S& s, const ResolvedRefs& refs) {
                    inner(s.*p, refs);
                });
            } else {
                Built<T> built = decodeValue<T>(*it, reader);
                patches.push_back([p = m.pointer, built = std::move(built)](S& s, const ResolvedRefs& refs) {
                    s.*p = built(refs);
                });
            }
        } catch (FieldValueError& e) {
            e.where = std::string(".") + m.name + e.where;
            throw;
        }
    }
};

}  // namespace engine
