#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Puts the fish chosen in the collection into the level (or into the unlock page's picture).
class FishesHandler : public engine::Component {
  public:
    // Index of the fish chosen in the collection; set by the collection page.
    static inline int selectedFish = 0;

    // One object per fish of the collection, each carrying a Fish.
    std::vector<engine::Ref<engine::GameObject>> fishes;
    // This display is the level's fish.
    bool isInGame = true;
    // This display is the fish-unlock page's picture.
    bool fishUnlockPage = false;

    // Shows fishes[selectedFish] alone and makes it the controller's fish.
    void SetupFish();

  protected:
    void onEnable() override;
};

}  // namespace game
