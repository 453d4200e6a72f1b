/*
 * Holds the world's physics settings with a 32-layer collision and name table, and fills them from
 * JSON. Each layer has a 32-bit mask, and a change writes both directions, so a lookup may read
 * either layer's mask. Loading works on a fresh object with the defaults and collects faults as it
 * goes; the object is handed out only if there were none. Layer names have to be loaded before the
 * ignored pairs, which may refer to them.
 */
#include "engine/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/content/SettingsObject.h"

namespace engine {
namespace {

bool validLayer(int layer) {
    return layer >= 0 && layer < PhysicsSettings::kLayerCount;
}

// A layer given by number or by name; false with the fault noted otherwise.
bool readLayer(SettingsObject& doc, const std::string& at, const nlohmann::json& value,
               const PhysicsSettings& names, int& out) {
    if (value.is_number_integer()) {
        out = value.get<int>();
        // A number out of range falls through to the refusal below, together with values of other
        // types; an unknown name gets its own message.
        if (validLayer(out)) return true;
    } else if (value.is_string()) {
        out = names.layerFromName(value.get<std::string>());
        if (out >= 0) return true;
        doc.fault(at, "no layer is named \"" + value.get<std::string>() + "\"");
        return false;
    }
    doc.refuse(at, value, "a layer number from 0 to 31 or a layer name");
    return false;
}

// Names first, so that "ignoreCollisions" may use them whatever the key order.
void readLayerNames(SettingsObject& doc, PhysicsSettings& s) {
    std::optional<SettingsObject> layers = doc.object("layers");
    if (!layers) return;
    std::array<int, PhysicsSettings::kLayerCount> uses{};
    for (const std::string& name : layers->keys()) {
        int layer = -1;
        if (name.empty()) {
            layers->fault(name, "a layer name cannot be empty");
            continue;
        }
        if (!layers->read(name, layer, settings::between(0, PhysicsSettings::kLayerCount - 1))) continue;
        // Two project names for one layer: the second would silently replace the first.
        if (++uses[std::size_t(layer)] > 1) {
            doc.fault("layers", "layer " + std::to_string(layer) + " has two names");
            continue;
        }
        // A project name replaces the default one of that layer.
        if (int old = s.layerFromName(name); old >= 0 && old != layer) s.setLayerName(old, "");
        // setLayerName refuses a name another layer holds, so the old holder is emptied first:
        // with "Gas": 5, layer 12 loses its default name before layer 5 takes it.
        s.setLayerName(layer, name);
    }
}

void readIgnoredPairs(SettingsObject& doc, PhysicsSettings& s) {
    const nlohmann::json* pairs = doc.find("ignoreCollisions");
    if (!pairs) return;
    if (!pairs->is_array()) {
        doc.refuse("ignoreCollisions", *pairs, "a list of layer pairs");
        return;
    }
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const nlohmann::json& pair = (*pairs)[i];
        const std::string at = "ignoreCollisions[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2) {
            doc.refuse(at, pair, "a pair [layer, layer]");
            continue;
        }
        int a = 0, b = 0;
        // A bad first entry skips the second, so a pair notes one fault at most. Both entries may
        // name the same layer: [12, 12] stops layer 12 from colliding with itself.
        if (readLayer(doc, at + "[0]", pair[0], s, a) && readLayer(doc, at + "[1]", pair[1], s, b))
            s.setLayerCollision(a, b, false);
    }
}

void readGravity(SettingsObject& doc, Vec2& out) {
    constexpr const char* kExpected = "two numbers [x, y]";
    const nlohmann::json* value = doc.find("gravity");
    if (!value) return;
    std::vector<float> xy;
    // The size is checked before the read, because xy[0] and xy[1] below need two entries. On a
    // fault, gravity keeps its default.
    if (!value->is_array() || value->size() != 2)
        doc.refuse("gravity", *value, kExpected);
    else if (doc.read("gravity", xy))
        out = {xy[0], xy[1]};
}

}  // namespace

PhysicsSettings::PhysicsSettings() {
    masks_.fill(kAllLayers);
    names_[0] = "Default";
    names_[kGasLayer] = "Gas";
}

bool PhysicsSettings::layersCollide(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (masks_[std::size_t(a)] >> b) & 1u;
}

// Keeps the table symmetric: for layers 9 and 12 it changes bit 12 of masks_[9] and bit 9 of
// masks_[12]. With a == b both lines touch the same bit.
void PhysicsSettings::setLayerCollision(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) return;
    if (collide) {
        masks_[std::size_t(a)] |= 1u << b;
        masks_[std::size_t(b)] |= 1u << a;
    } else {
        masks_[std::size_t(a)] &= ~(1u << b);
        masks_[std::size_t(b)] &= ~(1u << a);
    }
}

std::uint32_t PhysicsSettings::collisionMask(int layer) const {
    return validLayer(layer) ? masks_[std::size_t(layer)] : 0u;
}

int PhysicsSettings::layerFromName(std::string_view name) const {
    // Unnamed layers hold an empty string. Without this, "" would match the first of them, and
    // setLayerName could not clear another layer's name.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[std::size_t(i)] == name) return i;
    return -1;
}

const std::string& PhysicsSettings::layerName(int layer) const {
    // Static so that the returned reference stays valid after the call.
    static const std::string none;
    return validLayer(layer) ? names_[std::size_t(layer)] : none;
}

bool PhysicsSettings::setLayerName(int layer, std::string name) {
    if (!validLayer(layer)) return false;
    // A layer may be given its own name again; an empty name has no holder and so clears any valid
    // layer.
    int holder = layerFromName(name);
    if (holder >= 0 && holder != layer) return false;
    names_[std::size_t(layer)] = std::move(name);
    return true;
}

std::uint32_t PhysicsSettings::layerMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    // With the default names, "Default" and "Gas" give 1 + 4096 = 4097.
    for (std::string_view n : names)
        if (int layer = layerFromName(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

std::optional<PhysicsSettings> PhysicsSettings::fromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object, got " + codec::describeJson(json);
        return std::nullopt;
    }
    std::vector<std::string> faults;
    SettingsObject doc(json, faults);
    PhysicsSettings s;
    doc.onlyKeys({"gravity", "velocityIterations", "positionIterations", "continuousPhysics", "allowSleeping",
                  "layers", "ignoreCollisions"});
    readLayerNames(doc, s);
    readGravity(doc, s.gravity);
    doc.read("velocityIterations", s.velocityIterations, settings::between(1, 100));
    doc.read("positionIterations", s.positionIterations, settings::between(1, 100));
    doc.read("continuousPhysics", s.continuousPhysics);
    doc.read("allowSleeping", s.allowSleeping);
    readIgnoredPairs(doc, s);
    if (!faults.empty()) {
        // Several faults may have been gathered, but the caller gets just the first; s is dropped
        // whole.
        error = faults.front();
        return std::nullopt;
    }
    return s;
}

std::optional<PhysicsSettings> PhysicsSettings::fromJsonText(std::string_view text, std::string& error) {
    const std::optional<nlohmann::json> json = settings::parseObject(text, error);
    if (!json) return std::nullopt;
    return fromJson(*json, error);
}

}  // namespace engine
