// The first launch: the welcome page holds the menu scene until consent, its gift goes through the
// reward step that pays nothing for it, decline leaves the game.
#include "engine/ui/Button.h"
#include "state/LogText.h"
#include "support/LogLines.h"
#include "support/PopupsSupport.h"
#include "wallet/StoreManager.h"

namespace {

using popups_test::PopupsScene;
namespace keys = game::SavedKeys;

using WelcomePage = PopupsScene;

TEST_F(WelcomePage, TheFirstLaunchWaitsOnThePageAndAcceptingSavesConsentAndOpensTheMenuScene) {
    testing_support::LogLines log;
    launch();
    step();
    advanceSeconds(6);
    EXPECT_EQ(activeScene(), "Launch") << "the menu scene waits for consent";
    ASSERT_TRUE(shown("WelcomePage"));
    EXPECT_TRUE(log.has(game::LogText::welcomeGiftOpen));
    EXPECT_TRUE(manager->isWelcomePageShown());

    ASSERT_TRUE(tapObject("WelcomeAcceptBtn"));
    EXPECT_FALSE(shown("WelcomePage"));
    EXPECT_EQ(game::Prefs::getString(keys::IsGotWelcomeGift.name), "true");
    advanceSeconds(4.2);
    EXPECT_EQ(activeScene(), "Loading");
}

TEST_F(WelcomePage, ALaunchWithConsentSavedGoesStraightOn) {
    game::Prefs::set(keys::IsGotWelcomeGift, true);
    launch();
    step();
    EXPECT_FALSE(shown("WelcomePage"));
    advanceSeconds(4.2);
    EXPECT_EQ(activeScene(), "Loading");
    EXPECT_FALSE(shown("WelcomePage"));
}

TEST_F(WelcomePage, TheGiftPaysNothingAndThePageComesBackWithItsButtonDisabled) {
    launch();
    step();
    advanceSeconds(2.2);  // the splash movie over everything ends
    ASSERT_GT(manager->WelcomeGiftReward, 0) << "a gift amount the reward step could wrongly pay";
    const int before = game::StoreManager::GetCoins();
    ASSERT_TRUE(tapObject("WelcomeGiftBtn"));

    // The page is back (no consent yet), its gift button spent; the reward step pays nothing for
    // the welcome-gift type, so no claim popup opens.
    EXPECT_TRUE(shown("WelcomePage"));
    EXPECT_FALSE(object("WelcomeGiftBtn")->getComponent<engine::Button>()->interactable());
    EXPECT_FALSE(game::Prefs::has(keys::IsGotWelcomeGift));
    EXPECT_FALSE(shown("CoinsClaimPopup"));
    advanceSeconds(3);
    EXPECT_FALSE(shown("CoinsClaimPopup"));
    EXPECT_EQ(game::StoreManager::GetCoins(), before);

    // The spent button does nothing more, and the gift alone gives no consent.
    ASSERT_TRUE(tapObject("WelcomeGiftBtn"));
    EXPECT_FALSE(shown("CoinsClaimPopup"));
    EXPECT_EQ(game::StoreManager::GetCoins(), before);
    EXPECT_EQ(activeScene(), "Launch");
}

TEST_F(WelcomePage, DeclineLeavesTheGameAndTheLinksOpenTheTermsAndPolicy) {
    launch();
    manager->TermsOfServiceUrl = "https://pinfish.example.com/terms";
    manager->PrivacyPolicyUrl = "https://pinfish.example.com/privacy";
    step();
    advanceSeconds(2.2);  // the splash movie over everything ends
    ASSERT_TRUE(tapObject("WelcomeTermsBtn"));
    ASSERT_TRUE(tapObject("WelcomePrivacyBtn"));
    EXPECT_EQ(links.requested(), (std::vector<std::string>{"https://pinfish.example.com/terms",
                                                           "https://pinfish.example.com/privacy"}));
    EXPECT_EQ(bridge.count("leaveGame()"), 0);
    ASSERT_TRUE(tapObject("WelcomeDeclineBtn"));
    EXPECT_EQ(bridge.count("leaveGame()"), 1);
    EXPECT_FALSE(game::Prefs::has(keys::IsGotWelcomeGift));
}

}  // namespace
