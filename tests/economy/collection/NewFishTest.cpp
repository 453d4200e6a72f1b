// The new fish, played as a player meets it: the fifth level complete of a run reveals the next fish,
// the "NEW FISH!" panel over the complete page shows that fish, and its "SEE IT" button opens the
// collection on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FishCollectionScene.h"
#include "economy/UpgradeHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UiHandler.h"
#include "state/LevelPlayState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace {

using game::Prefs;
using game::UpgradeHandler;
namespace keys = game::SavedKeys;

constexpr int kFishUnlockPage = 6;
constexpr int kFishPage = 3;

class NewFish : public collection_test::FishCollectionScene {
  protected:
    // A run whose next complete is its fifth, with `revealed` fish revealed before it; the level is
    // won by its own winning pins and the panel waited for.
    void winTheFifthLevel(int revealed) {
        Prefs::set(keys::fishesAvail, revealed);
        game::LevelPlayState::completesCount = 4;
        loadScene("MainGame_New");
        advanceSeconds(1.2);
        playLevelScript("winScript");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(advanceUntil([this] { return pageShown(kFishUnlockPage); }, 30)) << "no new-fish panel";
    }
    // The fish pictures the panel shows, as sprite paths.
    std::vector<std::string> panelPictures() {
        std::vector<std::string> out;
        engine::GameObject* panel = game::UiHandler::instance()->pageSwitch.pages[kFishUnlockPage].get();
        for (auto* image : panel->getComponentsInChildren<engine::Image>())
            if (image->gameObject().activeInHierarchy() && image->sprite.rfind("sprites/fish/", 0) == 0 &&
                image->sprite.find("burst") == std::string::npos)
                out.push_back(image->sprite);
        return out;
    }
};

TEST_F(NewFish, ThePanelShowsTheFishJustRevealedAndSeeItOpensTheCollectionOnIt) {
    for (int revealed : {0, 2, 7}) {
        const int fresh = revealed + 1;
        SCOPED_TRACE("fish " + std::to_string(fresh) + " revealed");
        winTheFifthLevel(revealed);
        if (HasFatalFailure()) return;
        ASSERT_EQ(Prefs::get(keys::fishesAvail), fresh);
        UpgradeHandler* h = UpgradeHandler::instance();
        ASSERT_NE(h, nullptr);
        // The same picture as that fish's tile in the collection.
        EXPECT_EQ(panelPictures(), std::vector<std::string>{h->fishImages.at(std::size_t(fresh))});

        ASSERT_TRUE(tapWhenReady("SeeFishBtn"));
        ASSERT_TRUE(pageShown(kFishPage));
        EXPECT_EQ(previewShown(*h), fresh);
        EXPECT_EQ(UpgradeHandler::selectUpgrade, fresh);
        EXPECT_EQ(h->fishBuyPriceTxt->text, std::to_string(h->prices.at(std::size_t(fresh))));
        EXPECT_FALSE(h->selectBtn->activeSelf()) << "revealed, not owned: the buy button shows";
        EXPECT_EQ(h->carouselIndex(), fresh) << "the strip is on the new fish";
    }
}

}  // namespace
