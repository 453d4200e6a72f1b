#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/content/FieldCodec.h"

namespace engine {

// Values a Tiled map object can hand to a field besides its custom properties, in world units:
// the rectangle or ellipse size, a radius (half the mean of width and height), or the
// polygon/polyline points relative to the object's position.
enum class MapSource { None, Size, Radius, Points };

// One reflected field of a component class, with its type erased: content reads it by name.
class FieldInfo {
  public:
    // Sets the value on a component once the file's references are resolved.
    using Apply = std::function<void(Component&, const ResolvedRefs&)>;
    using Decode = std::function<Apply(const nlohmann::json&, FieldReader&)>;
    using Encode = std::function<nlohmann::json(const Component&, const ObjectIds&)>;

    FieldInfo(std::string name, FieldType type, Decode decode, Encode encode)
        : name_(std::move(name)),
          type_(std::move(type)),
          decode_(std::move(decode)),
          encode_(std::move(encode)) {}

    const std::string& name() const { return name_; }
    const FieldType& type() const { return type_; }
    MapSource mapSource() const { return mapSource_; }
    void setMapSource(MapSource source) { mapSource_ = source; }

    // Throws FieldValueError when the value does not fit the field.
    Apply decode(const nlohmann::json& value, FieldReader& reader) const { return decode_(value, reader); }
    // The component must be of the class the field was declared on.
    nlohmann::json encode(const Component& component, const ObjectIds& ids) const {
        return encode_(component, ids);
    }

  private:
    std::string name_;
    FieldType type_;
    Decode decode_;
    Encode encode_;
    MapSource mapSource_ = MapSource::None;
};

// A field declared on class C (or on a base of the class it is registered with).
template <ComponentClass C>
struct FieldDef {
    FieldInfo info;

    // The field also takes a value from the Tiled object's shape (a property still wins).
    FieldDef& fromMap(MapSource source) {
        info.setMapSource(source);
        return *this;
    }
};

// field("speed", &PinPuller::speed): a data member read and written directly.
template <ComponentClass C, FieldValue T>
FieldDef<C> field(std::string name, T C::*member) {
    auto decode = [member](const nlohmann::json& value, FieldReader& reader) -> FieldInfo::Apply {
        if constexpr (PatchCodec<T>) {
            // A struct keeps the members the value leaves out.
            auto patch = Codec<T>::decodePatch(value, reader);
            return [member, patch = std::move(patch)](Component& c, const ResolvedRefs& refs) {
                patch(static_cast<C&>(c).*member, refs);
            };
        } else {
            Built<T> built = decodeValue<T>(value, reader);
            return [member, built = std::move(built)](Component& c, const ResolvedRefs& refs) {
                static_cast<C&>(c).*member = built(refs);
            };
        }
    };
    auto encode = [member](const Component& c, const ObjectIds& ids) {
        return Codec<T>::encode(static_cast<const C&>(c).*member, ids);
    };
    return {FieldInfo(std::move(name), Codec<T>::type(), std::move(decode), std::move(encode))};
}

// property("gravityScale", &Rigidbody::gravityScale, &Rigidbody::setGravityScale): through a
// getter and a setter, for classes that must react to a change. The setter runs on a component
// that is attached to its object but not yet created.
template <ComponentClass C, class G, class S>
requires FieldValue<std::remove_cvref_t<G>> &&
    std::is_convertible_v<std::remove_cvref_t<G>, std::remove_cvref_t<S>>
        FieldDef<C> property(std::string name, G (C::*getter)() const, void (C::*setter)(S)) {
    using T = std::remove_cvref_t<G>;
    auto decode = [getter, setter](const nlohmann::json& value, FieldReader& reader) -> FieldInfo::Apply {
        if constexpr (PatchCodec<T>) {
            auto patch = Codec<T>::decodePatch(value, reader);
            return [getter, setter, patch = std::move(patch)](Component& c, const ResolvedRefs& refs) {
                T v = (static_cast<C&>(c).*getter)();
                patch(v, refs);
                (static_cast<C&>(c).*setter)(std::move(v));
            };
        } else {
            (void)getter;  // only the patch above reads the old value first
            Built<T> built = decodeValue<T>(value, reader);
            return [setter, built = std::move(built)](Component& c, const ResolvedRefs& refs) {
                (static_cast<C&>(c).*setter)(built(refs));
            };
        }
    };
    auto encode = [getter](const Component& c, const ObjectIds& ids) {
        return Codec<T>::encode((static_cast<const C&>(c).*getter)(), ids);
    };
    return {FieldInfo(std::move(name), Codec<T>::type(), std::move(decode), std::move(encode))};
}

}  // namespace engine
