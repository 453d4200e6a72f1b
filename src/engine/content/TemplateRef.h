#pragma once
#include <string>

#include "engine/core/Vec2.h"

namespace engine {

class GameObject;
class TemplateLibrary;
class World;

// A field that names an object template (assets/templates/PATH.json), such as an effect a
// component copies at run time. The loader checks that the template exists and loads before it
// accepts the field, so a copy made later in play cannot fail on the file.
class TemplateRef {
  public:
    TemplateRef() = default;
    TemplateRef(std::string path, TemplateLibrary* library) : path_(std::move(path)), library_(library) {}

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    bool operator==(const TemplateRef& other) const { return path_ == other.path_; }

    // A new copy, under parent (or a root); null for an empty reference or when it cannot be made
    // (the reason is logged).
    GameObject* instantiate(World& world, GameObject* parent = nullptr) const;
    GameObject* instantiateAt(World& world, Vec2 worldPosition, GameObject* parent = nullptr) const;

  private:
    std::string path_;
    TemplateLibrary* library_ = nullptr;
};

}  // namespace engine
