/*
 * Holds the tuning values of the physics simulation and the table of which layers collide, and
 * reads both from JSON. A layer is a number that indexes two arrays: names_ gives its optional
 * name, masks_ one bit for each layer it collides with. Reading fills a fresh object that starts
 * from the defaults and returns it only if every key was accepted; otherwise the caller gets
 * nullopt and a message about the first problem. Layer names are loaded ahead of the collision
 * pairs, which may refer to them.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Guards the array indexes and bit shifts below, which are undefined outside this range.
bool validLayer(int layer) {
    return layer >= 0 && layer < PhysicsSettings::kLayerCount;
}

// A layer given by number or by name; false with a message otherwise.
bool readLayer(const nlohmann::json& value, const PhysicsSettings& names, int& out, std::string& error) {
    // Only whole JSON numbers count as a layer number; 3.0 is a floating-point value and falls
    // through to the last message.
    if (value.is_number_integer()) {
        out = value.get<int>();
        if (!validLayer(out)) {
            error = "layer " + std::to_string(out) + " is outside 0-31";
            return false;
        }
        return true;
    }
    if (value.is_string()) {
        out = names.layerFromName(value.get<std::string>());
        if (out < 0) {
            error = "no layer is named \"" + value.get<std::string>() + "\"";
            return false;
        }
        return true;
    }
    error = "a layer must be a number or a layer name, not " + value.dump();
    return false;
}

bool readIterations(const nlohmann::json& value, const char* key, int& out, std::string& error) {
    // The range is checked as long long before the value is narrowed, so 5000000000 is refused
    // instead of being cut down to some int. On failure out keeps its old value.
    if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 100) {
        error = std::string("\"") + key + "\" must be a whole number from 1 to 100";
        return false;
    }
    out = value.get<int>();
    return true;
}

// Strict on purpose of type: 0, 1 and "true" are refused, and out is then left alone.
bool readBool(const nlohmann::json& value, const char* key, bool& out, std::string& error) {
    if (!value.is_boolean()) {
        error = std::string("\"") + key + "\" must be true or false";
        return false;
    }
    out = value.get<bool>();
    return true;
}

}  // namespace

// Until told otherwise all layers collide with each other, and the layers not named here have an
// empty name.
PhysicsSettings::PhysicsSettings() {
    masks_.fill(kAllLayers);
    names_[0] = "Default";
    names_[kGasLayer] = "Gas";
}

// Reading one direction is enough because setLayerCollision() keeps the table symmetric. A number
// out of range collides with nothing.
bool PhysicsSettings::layersCollide(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (masks_[a] >> b) & 1u;
}

// Writes both directions so that the order of the arguments never matters: switching off 2 and 5
// clears bit 5 of masks_[2] and bit 2 of masks_[5]. With a equal to b, it decides whether a layer
// collides with itself.
void PhysicsSettings::setLayerCollision(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) return;
    if (collide) {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
}

std::uint32_t PhysicsSettings::collisionMask(int layer) const {
    return validLayer(layer) ? masks_[layer] : 0u;
}

int PhysicsSettings::layerFromName(std::string_view name) const {
    // Unnamed layers hold an empty string, so without this an empty name would find the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& PhysicsSettings::layerName(int layer) const {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string none;
    return validLayer(layer) ? names_[layer] : none;
}

bool PhysicsSettings::setLayerName(int layer, std::string name) {
    if (!validLayer(layer)) return false;
    // A name may belong to one layer only, or layerFromName() would find just the lowest. Giving a
    // layer the name it already has succeeds, and an empty name has no holder, so it can clear
    // several layers.
    int holder = layerFromName(name);
    if (holder >= 0 && holder != layer) return false;
    names_[layer] = std::move(name);
    return true;
}

// Unknown names are skipped without notice: {"Default", "nope"} gives 1 while layer 0 is still
// called "Default".
std::uint32_t PhysicsSettings::layerMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view n : names)
        if (int layer = layerFromName(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

std::optional<PhysicsSettings> PhysicsSettings::fromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "physics settings must be an object";
        return std::nullopt;
    }
    PhysicsSettings s;
    // Names first, so that "ignoreCollisions" may use them whatever the key order.
    if (auto it = json.find("layers"); it != json.end()) {
        if (!it->is_object()) {
            error = "\"layers\" must map layer names to numbers";
            return std::nullopt;
        }
        for (auto& [name, number] : it->items()) {
            // The order of the tests matters: the number is converted only once it is known to be
            // an integer.
            if (name.empty() || !number.is_number_integer() || !validLayer(number.get<int>())) {
                error = "\"layers\": \"" + name + "\" needs a layer number from 0 to 31";
                return std::nullopt;
            }
            // {"Default": 3} moves the name: layer 0 loses it first, as setLayerName() refuses a
            // name held by another layer.
            const int layer = number.get<int>();
            // A project name replaces the default one of that layer.
            if (int old = s.layerFromName(name); old >= 0 && old != layer) s.names_[old].clear();
            if (!s.setLayerName(layer, name)) {
                error = "\"layers\": \"" + name + "\" is given twice";
                return std::nullopt;
            }
        }
        // Two project names for one layer: the second would silently replace the first.
        std::array<int, kLayerCount> uses{};
        // Counts the entries of the JSON, not names_, so replacing a default name is no clash. "A"
        // and "B" both set to 5 bring uses[5] to 2 and fail. The first loop has already checked
        // that the numbers fit the array.
        for (auto& [name, number] : it->items())
            if (++uses[number.get<int>()] > 1) {
                error = "\"layers\": layer " + std::to_string(number.get<int>()) + " has two names";
                return std::nullopt;
            }
    }
    // Settings that are absent keep their defaults; an unknown key is an error, so a misspelt one
    // does not pass unnoticed.
    for (auto& [key, value] : json.items()) {
        if (key == "layers") continue;
        if (key == "gravity") {
            // The size is checked before value[0] and value[1] are touched, since indexing a const
            // array past its end is undefined.
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
                !std::isfinite(value[0].get<double>()) || !std::isfinite(value[1].get<double>())) {
                error = "\"gravity\" must be two numbers [x, y]";
                return std::nullopt;
            }
            s.gravity = {value[0].get<float>(), value[1].get<float>()};
        } else if (key == "velocityIterations") {
            if (!readIterations(value, "velocityIterations", s.velocityIterations, error))
                return std::nullopt;
        } else if (key == "positionIterations") {
            if (!readIterations(value, "positionIterations", s.positionIterations, error))
                return std::nullopt;
        } else if (key == "continuousPhysics") {
            if (!readBool(value, "continuousPhysics", s.continuousPhysics, error)) return std::nullopt;
        } else if (key == "allowSleeping") {
            if (!readBool(value, "allowSleeping", s.allowSleeping, error)) return std::nullopt;
        } else if (key == "ignoreCollisions") {
            if (!value.is_array()) {
                error = "\"ignoreCollisions\" must be a list of layer pairs";
                return std::nullopt;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                const auto& pair = value[i];
                int a = 0, b = 0;
                // Kept apart from error so that the position can be put in front, as in
                // "ignoreCollisions"[2]: no layer is named "Foo".
                std::string why;
                if (!pair.is_array() || pair.size() != 2) {
                    why = "must be a pair [layer, layer]";
                } else if (readLayer(pair[0], s, a, why) && readLayer(pair[1], s, b, why)) {
                    // Both layers are valid here, so the call takes effect. A pair such as [3, 3]
                    // stops layer 3 from colliding with itself.
                    s.setLayerCollision(a, b, false);
                    continue;
                }
                error = "\"ignoreCollisions\"[" + std::to_string(i) + "]: " + why;
                return std::nullopt;
            }
        } else {
            error = "unknown physics setting \"" + key + "\"";
            return std::nullopt;
        }
    }
    return s;
}

std::optional<PhysicsSettings> PhysicsSettings::fromJsonText(std::string_view text, std::string& error) {
    // With the last argument false, bad text yields a discarded value instead of an exception, so
    // callers only have to look at the optional.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "physics settings are not valid JSON";
        return std::nullopt;
    }
    return fromJson(json, error);
}

}  // namespace engine
