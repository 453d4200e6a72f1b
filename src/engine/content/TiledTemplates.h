#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentPaths.h"

namespace engine::tiled {

// Tiled object templates (.tj) of one map, each file read once.
class ObjectTemplates {
  public:
    ObjectTemplates(std::filesystem::path mapFile, const ContentPaths& paths)
        : file_(std::move(mapFile)), paths_(paths) {}

    // A Tiled template instance holds only what differs from its template.
    nlohmann::json withTemplate(const nlohmann::json& object, const ContentError& where);

  private:
    std::filesystem::path file_;
    const ContentPaths& paths_;
    std::map<std::string, nlohmann::json> tiledTemplates_;
};

}  // namespace engine::tiled
