// From a level complete that earns the third key to the chest page and back, in the real level
// scene: the chest button, three picks, the saved coins and keys, the level-complete page again.
#include <gtest/gtest.h>

#include <string>

#include "economy/ChestHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "levelplay/GameManager.h"
#include "screens/UiHandler.h"
#include "state/LevelPlayState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/GameSceneFixture.h"
#include "wallet/StoreManager.h"

namespace {

class ChestFlow : public testing_support::GameSceneFixture {};

TEST_F(ChestFlow, TheThirdKeyOpensTheChestPageFromTheLevelCompletePageAndBackLeadsThere) {
    game::Prefs::set(game::SavedKeys::keysCollected, 2);
    loadScene("MainGame_New");
    advanceSeconds(1.2);
    auto* level = game::GameManager::instance();
    auto* ui = game::UiHandler::instance();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->complete.chestBtn.get(), nullptr) << "the level-complete page has no chest button";

    // Two completes since the last key: this one earns the third.
    game::LevelPlayState::totalCompletes = 2;
    level->LevelComplete();
    advanceSeconds(3.0 + 1.5 + 0.1);  // the key flight, then the fade to the level-complete page
    ASSERT_EQ(ui->pageSwitch.currentPageIndex, 2);
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::keysCollected), 3);
    ASSERT_TRUE(ui->complete.chestBtn->activeInHierarchy()) << "three keys show the chest button";
    advanceSeconds(5.0);  // the page's own coins are in
    const int before = game::StoreManager::GetCoins();
    const int score = game::LevelPlayState::Score;

    ASSERT_TRUE(tapObject(ui->complete.chestBtn->name()));
    advanceSeconds(0.5);
    auto* chests = engine().world().findObjectOfType<game::ChestHandler>();
    ASSERT_NE(chests, nullptr) << "the chest button does not open the chest page";
    int prizes = 0;
    for (const char* name : {"Chest2", "Chest5", "Chest8"}) {
        ASSERT_TRUE(tapObject(name)) << name;
        prizes += std::stoi(chests->gameObject()
                                .findDescendant(name)
                                ->findChild("prizeTxt")
                                ->getComponent<engine::Text>()
                                ->text);
    }
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::keysCollected), 0);
    advanceSeconds(2.2);
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::totalCoins), before + prizes) << "saved at once";

    ASSERT_TRUE(tapObject("ChestBackBtn"));
    advanceSeconds(3.0);
    EXPECT_EQ(ui->pageSwitch.currentPageIndex, 2);
    EXPECT_TRUE(ui->pageSwitch.pages.at(2)->activeSelf());
    EXPECT_FALSE(chests->gameObject().activeInHierarchy());
    EXPECT_FALSE(ui->complete.chestBtn->activeInHierarchy()) << "no keys, no chest button";

    // The page comes back as it was left: the level's coins are not paid a second time.
    advanceSeconds(6.0);
    EXPECT_EQ(game::StoreManager::GetCoins(), before + prizes);
    EXPECT_EQ(game::LevelPlayState::Score, score) << "no new score is drawn";
}

}  // namespace
