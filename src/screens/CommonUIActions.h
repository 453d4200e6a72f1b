#pragma once
#include "engine/core/Component.h"

namespace game {

// Base of every page component.
class CommonUIActions : public engine::Component {
  public:
    // Kept for page buttons that bind it; the more-games list is the orchestrator's.
    void ShowMoreGames() {}
};

}  // namespace game
