#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/content/ContentBuilder.h"
#include "engine/content/MapShape.h"
#include "engine/content/TiledProperties.h"

namespace engine::tiled {

// The text without its leading and trailing blanks.
std::string trim(std::string_view s);

// Gives a planned map object, layer or map the components its Tiled class names and sets their
// fields from its custom properties and its shape.
class ClassApplier {
  public:
    ClassApplier(ContentBuilder& builder, IdScope& scope, const std::filesystem::path& mapFile)
        : b_(builder), scope_(&scope), properties_(mapFile, builder.paths().templates()) {}

    void applyClass(PlannedObject& o, const std::string& cls, const nlohmann::json& owner,
                    const MapShape* shape, ContentError where);

  private:
    void applyReserved(PlannedObject& o, const Property& p, const ContentError& where);
    const FieldInfo* findField(PlannedObject& o, const std::string& compName, const std::string& fieldName,
                               const std::string& propName, const ContentError& where, std::size_t& at);
    void applyShape(PlannedObject& o, const MapShape& shape, const ContentError& where);
    nlohmann::json convert(const Property& p, const FieldType& type, const ContentError& where) const {
        return properties_.convert(p, type, where);
    }

    ContentBuilder& b_;
    IdScope* scope_;
    PropertyConverter properties_;
};

}  // namespace engine::tiled
