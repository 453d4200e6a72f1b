// Nine levels in a row as a new player plays them: every fifth complete reveals a new fish (its
// own picture, and SEE IT opens the collection on it), the random fish plays only owned fish, and
// the third key opens the chest page, whose three picks pay into the wallet.
#include <functional>
#include <regex>

#include "Journey.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "levelplay/FishesHandler.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace journey {
namespace {

namespace keys = game::SavedKeys;
constexpr int kCompletePage = 2;

class Progression : public Journey {
  protected:
    // Wins the current level, saying "later" to a rating prompt on the way.
    bool win() { return winToCompletePage(); }
    // The picture the new fish's panel shows: its own image, or the shown one among its children.
    std::string newFishPicture() {
        std::function<std::string(engine::GameObject*)> shownPicture =
            [&](engine::GameObject* o) -> std::string {
            if (!o || !o->activeInHierarchy()) return {};
            if (auto* image = o->getComponent<engine::Image>(); image && !image->sprite.empty())
                return image->sprite;
            for (engine::GameObject* child : o->children())
                if (auto sprite = shownPicture(child); !sprite.empty()) return sprite;
            return {};
        };
        return shownPicture(findShown(runtime(), "FishUnlockPanel/NewFish"));
    }
    int previewedFish() {
        for (int i = 0; i < 9; ++i)
            if (shown("FishPreview/Preview" + std::to_string(i))) return i;
        return -1;
    }
    bool owned(int fish) {
        const auto bought = game::Prefs::getBoolArray(keys::vehicleBought.name, 9);
        return fish >= 0 && std::size_t(fish) < bought.size() && bought[std::size_t(fish)];
    }
    int ownedCount() {
        int n = 0;
        for (int fish = 0; fish < 9; ++fish) n += owned(fish);
        return n;
    }
    bool randomFishPlaysOwnedFish() {
        if (ownedCount() < 2) {
            EXPECT_FALSE(screen().canTap("FishRandomBtn")) << "the random fish button with one fish owned";
            return true;
        }
        std::string unowned;
        for (int i = 0; i < 4; ++i) {
            if (!tap("FishRandomBtn")) return false;
            if (!owned(game::FishesHandler::selectedFish))
                unowned += " " + std::to_string(game::FishesHandler::selectedFish);
        }
        EXPECT_EQ(unowned, "") << "the random fish button played fish the player does not own";
        return true;
    }
    // The new fish's panel over the complete page: its picture, then SEE IT and back.
    void meetTheNewFish(int fish) {
        ASSERT_TRUE(advanceUntil([&] { return shown("FishUnlockPanel"); }, 6, "the new fish's panel"));
        EXPECT_TRUE(std::regex_search(newFishPicture(),
                                      std::regex("(body|portrait)" + std::to_string(fish) + "\\.svg$")))
            << "the new fish's panel shows " << newFishPicture() << " for fish " << fish;
        ASSERT_TRUE(tap("SeeFishBtn"));
        ASSERT_TRUE(advanceUntil([&] { return shown("FishCollectionPage"); }, 3, "the fish collection"));
        ASSERT_TRUE(advanceSeconds(0.5));
        EXPECT_EQ(previewedFish(), fish) << "SEE IT opens the collection on the new fish";
        // The random fish button plays one of the fish the player owns, and takes no tap while
        // only one is owned.
        ASSERT_TRUE(randomFishPlaysOwnedFish());
        ASSERT_TRUE(tap("FishCollectionPage/FishBackBtn"));
        ASSERT_TRUE(advanceUntil([&] { return !shown("FishCollectionPage") && pageShown(kCompletePage); }, 3,
                                 "the complete page again"));
    }
};

TEST_F(Progression, NewFishAndAChestAlongNineLevels) {
    ASSERT_TRUE(firstLaunchToLevelOne());
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(screen().level, level);
        ASSERT_TRUE(win());
        if (level == 1) {
            ASSERT_TRUE(tap("MenuAdCloseBtn", 6));
        }
        if (level == 5) meetTheNewFish(1);
        if (level == 9) {
            meetTheNewFish(2);
            // Three keys: the chest page, three picks, each paid into the wallet.
            EXPECT_EQ(saved(keys::keysCollected.name), 3);
            ASSERT_TRUE(tap("LevelCompletePage/ChestBtn"));
            ASSERT_TRUE(advanceUntil([&] { return shown("ChestPage"); }, 3, "the chest page"));
            const int coins = saved(keys::totalCoins.name);
            for (const char* chest : {"Chest2", "Chest5", "Chest8"}) ASSERT_TRUE(tap(chest));
            EXPECT_EQ(saved(keys::keysCollected.name), 0) << "the picks use the keys";
            ASSERT_TRUE(tap("ChestBackBtn", 8)) << "back shows once the last prize is paid";
            EXPECT_GE(saved(keys::totalCoins.name), coins + 3 * 100) << "three prizes of 100 to 490 coins";
            ASSERT_TRUE(advanceUntil([&] { return pageShown(kCompletePage) && !shown("ChestPage"); }, 5,
                                     "the complete page after the chests"));
        }
        if (failed()) return;
        ASSERT_TRUE(advanceUntil([&] { return screen().canTap("NextBtn"); }, 10, "NEXT"));
        ASSERT_TRUE(nextLevel());
        ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 3, "the next level in play"));
    }
    EXPECT_EQ(screen().level, 10);
    EXPECT_EQ(screen().savedProgress, 10);
}

}  // namespace
}  // namespace journey
