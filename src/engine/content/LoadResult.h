#pragma once
#include <optional>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {

class GameObject;

// What a loader made: the new root objects, or the error that stopped it (and then nothing).
struct LoadResult {
    std::vector<GameObject*> roots;
    std::optional<ContentError> error;

    bool ok() const { return !error.has_value(); }
    GameObject* root() const { return roots.empty() ? nullptr : roots.front(); }
};

}  // namespace engine
