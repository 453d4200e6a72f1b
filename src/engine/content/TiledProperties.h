#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentBuilder.h"
#include "engine/content/FieldCodec.h"

namespace engine::tiled {

// A custom property as Tiled writes it.
struct Property {
    std::string name;
    std::string type;
    nlohmann::json value;
};

// The custom properties of a map, layer or object, in the order they are written.
std::vector<Property> readProperties(const nlohmann::json& owner, const ContentError& where);

// Turns Tiled property values into field values.
class PropertyConverter {
  public:
    PropertyConverter(std::filesystem::path mapFile, std::filesystem::path templates)
        : file_(std::move(mapFile)), templates_(std::move(templates)) {}

    // The Tiled property as a value for a field of this kind, or a failure naming the property.
    nlohmann::json convert(const Property& p, const FieldType& type, const ContentError& where) const;

  private:
    nlohmann::json templatePath(const Property& p, const ContentError& where) const;

    std::filesystem::path file_;
    std::filesystem::path templates_;
};

}  // namespace engine::tiled
