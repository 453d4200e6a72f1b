#pragma once
#include <string>

#include "economy/UpgradeHandler.h"
#include "engine/core/GameObject.h"
#include "support/GameSceneFixture.h"

namespace collection_test {

// The shipped scenes headless, with what a player reads off the fish collection page.
class FishCollectionScene : public testing_support::GameSceneFixture {
  protected:
    // The index of the one preview fish shown, -1 for none, -2 for several.
    static int previewShown(game::UpgradeHandler& h) {
        int shown = -1, i = 0;
        for (engine::GameObject* f : h.fishPreview->children()) {
            if (f->activeSelf()) shown = shown == -1 ? i : -2;
            ++i;
        }
        return shown;
    }
};

}  // namespace collection_test
