#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Vec2.h"

namespace engine {

// World-wide physics values and the layer table: which of the 32 layers collide, and their names.
// The defaults are the project's: gravity (0, -9.81), 8 velocity and 3 position iterations,
// continuous collision on, every layer pair colliding, layer 0 "Default" and layer 12 "Gas".
class PhysicsSettings {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr int kGasLayer = 12;

    PhysicsSettings();

    Vec2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    // Time-of-impact pass for fast bodies against static ones; particles run better without it.
    bool continuousPhysics = true;
    bool allowSleeping = true;

    // Layers outside 0-31 never collide with anything.
    bool layersCollide(int a, int b) const;
    void setLayerCollision(int a, int b, bool collide);
    // Bit i set: this layer collides with layer i.
    std::uint32_t collisionMask(int layer) const;

    // -1 when no layer has that name.
    int layerFromName(std::string_view name) const;
    // Empty for an unnamed or invalid layer.
    const std::string& layerName(int layer) const;
    // False (and names stay as they were) for an invalid layer or a name another layer holds.
    bool setLayerName(int layer, std::string name);
    // One bit per named layer; unknown names are left out.
    std::uint32_t layerMask(std::initializer_list<std::string_view> names) const;

    // Reads a settings object:
    //   {"gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3,
    //    "continuousPhysics": true, "allowSleeping": true,
    //    "layers": {"Gas": 12, "Water": 9},
    //    "ignoreCollisions": [["Water", 10], [12, 12]]}
    // Every key is optional; missing ones keep the defaults. Layers in "ignoreCollisions" are numbers
    // or names from "layers" (or the defaults). Anything else is an error naming the key; nothing is
    // half-applied.
    static std::optional<PhysicsSettings> fromJson(const nlohmann::json& json, std::string& error);
    static std::optional<PhysicsSettings> fromJsonText(std::string_view text, std::string& error);

  private:
    std::array<std::uint32_t, kLayerCount> masks_{};
    std::array<std::string, kLayerCount> names_{};
};

}  // namespace engine
