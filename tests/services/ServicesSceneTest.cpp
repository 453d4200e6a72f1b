// The reminders scene with the desktop clients in a temporary data folder: the series, the
// in-game leaderboard / achievements page, the exit and more-games pages on the back key, and a
// reminder that falls due while the game runs shown as a toast.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Services.h"
#include "ServicesTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "levelplay/PageType.h"
#include "orchestration/AdManager.h"
#include "orchestration/AdManagerHooks.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/DesktopPhoneBridge.h"
#include "services/PhpEventHandler.h"
#include "services/PlayServicesHandler.h"
#include "services/ServiceSettings.h"
#include "services/WebViewController.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/GameSceneFixture.h"

namespace {

namespace fs = std::filesystem;

// The last argument turns parse exceptions off. A missing or broken file gives a discarded value,
// for which is_object() is false, so a test can assert on the result instead of ending in an
// exception.
nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The scenes run against desktop clients that keep their state as JSON files in `dir`. Tests act
// through taps, the back key and the handler, then check both the page on screen and the stored
// files. Reminder time comes from `now`, which a test moves by hand.
class ServicesSceneTest : public testing_support::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folder.
        dir = fs::temp_directory_path() /
              ("pinfish-services-scene-" + std::to_string(::getpid()) + "-" + info->name());
        // Process ids are reused, so files left by an earlier run are removed first; an old
        // reminders.json would change what the client starts with.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Pins the built-in settings, so the identifiers that tests read from a default-made
        // ServiceSettings match those in use, whatever services.json holds.
        game::ServiceSettings::override(game::ServiceSettings{});
        // The flag decides whether a sign-in succeeds; one test replaces this client with one made
        // with false.
        games = std::make_unique<platform::DesktopGameServices>(dir, true);
        // The lambda reads the member on each call, so adding to `now` moves the client's clock
        // without waiting.
        reminders = std::make_unique<platform::DesktopNotifications>(dir, [this] { return now; });
        bridge = std::make_unique<platform::DesktopPhoneBridge>([this] { engine().requestQuit(); });
        // Has to follow the three lines that make the clients, because it hands out their raw
        // pointers.
        installServices();
        host.ad.ExitLink = "https://pinfish.example.com/exit";
        host.ad.MgLink = "https://pinfish.example.com/more";
    }
    void TearDown() override {
        // The base goes first, so the scene is taken down while its settings and data folder are
        // still there.
        GameSceneFixture::TearDown();
        game::ServiceSettings::override(std::nullopt);
        fs::remove_all(dir);
    }

    // The desktop clients over the fixture's services (again after a test replaced one).
    void installServices() {
        // The earlier installation is dropped first, so the new one lies directly over the
        // fixture's services and not on top of the old one.
        clients.reset();
        clients.emplace([this](app::Services& s) {
            s.reachability = &reachability;
            // A borrowed pointer. Replacing `games` frees the old client, so installServices() has
            // to be called again before a scene uses it.
            s.gameServices = games.get();
            s.notifications = reminders.get();
            s.bridge = bridge.get();
        });
    }
    engine::GameObject* object(const char* name) { return engine().world().find(name); }
    bool shown(const char* name) {
        auto* o = object(name);
        // A missing object counts as not shown, and so does an active one under an inactive
        // parent.
        return o && o->activeInHierarchy();
    }
    std::string text(const char* path) {
        auto* services = object("GameServices");
        auto* o = services ? services->findChild(path) : nullptr;
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        // A missing object or component gives a text that holds the path, so a failed comparison
        // says what was not found.
        return t ? t->text : "<no text at " + std::string(path) + ">";
    }
    std::string sceneText(const char* name) {
        auto* o = object(name);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text " + std::string(name) + ">";
    }

    fs::path dir;
    // Counted in seconds: the tests add hours times 3600.
    std::int64_t now = 1'800'000'000;
    std::unique_ptr<platform::DesktopGameServices> games;
    std::unique_ptr<platform::DesktopNotifications> reminders;
    std::unique_ptr<platform::DesktopPhoneBridge> bridge;
    platform::FakeNetworkReachability reachability{true};
    // Declared after the clients and the reachability it points to. Members are destroyed in
    // reverse order, so the installation ends before they do.
    std::optional<app::InstalledServices> clients;
    services_test::LinksHost host;
};

TEST_F(ServicesSceneTest, TheFirstLaunchSchedulesTheSeriesAndThePageListsIt) {
    loadScene("PushController");
    step();
    const auto doc = readJson(dir / "reminders.json");
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(doc["reminders"].size(), 9u);
    // The first delay is 3 hours, so it is due at 1800000000 + 10800 = 1800010800. The last, 720
    // hours, adds 2592000 seconds.
    EXPECT_EQ(doc["reminders"][0]["due"].get<std::int64_t>(), now + 3 * 3600);
    EXPECT_EQ(doc["reminders"][8]["due"].get<std::int64_t>(), now + 720 * 3600);
    EXPECT_EQ(sceneText("Summary"), "9 reminders, the series is complete");
    const std::string list = sceneText("List");
    // Nine entries are joined by eight line breaks, with none after the last.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 8);
    EXPECT_NE(list.find("Your fish is waiting for you!"), std::string::npos);
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::Notificationtimerindex), 9);

    // Loading the scene again neither cancels nor adds: one services object, the same schedule.
    auto* kept = game::PlayServicesHandler::instance();
    auto* event = game::PhpEventHandler::instance();
    ASSERT_NE(event, nullptr);
    loadScene("PushController");
    step();
    EXPECT_EQ(engine().world().findObjectsOfType<game::PlayServicesHandler>(true).size(), 1u);
    EXPECT_EQ(game::PlayServicesHandler::instance(), kept);
    EXPECT_EQ(game::PhpEventHandler::instance(), event);
    EXPECT_EQ(game::WebViewController::instance()->gameObject().name(), "GameServices");
    // The whole document is compared, due times included, so cancelling and scheduling the series
    // again at another time would show.
    EXPECT_EQ(readJson(dir / "reminders.json"), doc);
}

TEST_F(ServicesSceneTest, ASignedInPlayersScoreAndAchievementAreStoredAndShownOnThePage) {
    loadScene("PushController");
    step();
    auto* services = game::AdManagerHooks::services();
    ASSERT_NE(services, nullptr);
    ASSERT_EQ(services, game::PlayServicesHandler::instance());
    // As the orchestrator does on the menu page and on a level complete.
    services->CheckAutoSignIn();
    EXPECT_TRUE(game::Prefs::get(game::SavedKeys::IsGoogleAuthenticate));
    services->Check_UnlockAchievement(5);
    services->SubmitScore(120);

    const game::ServiceSettings ids;
    const auto boards = readJson(dir / "leaderboards.json");
    EXPECT_EQ(boards["leaderboards"][ids.leaderboardId]["best"], 120);
    const auto achievements = readJson(dir / "achievements.json");
    // Level 5 is the first level in the scene's list, so it belongs to achievement index 0, stored
    // with its percentage.
    EXPECT_EQ(achievements["achievements"][ids.achievementIds[0]], 100);

    ASSERT_TRUE(tapObject("LeaderboardBtn"));
    EXPECT_TRUE(shown("ScoresPage"));
    EXPECT_EQ(text("ScoresPage/Title"), "Leaderboard");
    // A single submission is worded "1 time", in the singular.
    EXPECT_EQ(text("ScoresPage/List"), "Best score: 120\nSubmitted 1 time");
    ASSERT_TRUE(tapObject("CloseBtn"));
    EXPECT_FALSE(shown("ScoresPage"));

    ASSERT_TRUE(tapObject("AchievementsBtn"));
    EXPECT_EQ(text("ScoresPage/Title"), "Achievements");
    const std::string list = text("ScoresPage/List");
    // Cuts the list at its first line break to compare the first entry alone.
    EXPECT_EQ(list.substr(0, list.find('\n')), "Achievement 1 (level 5): unlocked");
    EXPECT_NE(list.find("Achievement 2 (level 10): locked"), std::string::npos);
}

TEST_F(ServicesSceneTest, SignedOutTheLeaderboardButtonSignsInFirst) {
    // This frees the client made in SetUp, to which the installed services still point. They are
    // installed again before the scene loads.
    games = std::make_unique<platform::DesktopGameServices>(dir, false);
    installServices();
    loadScene("PushController");
    step();
    ASSERT_TRUE(tapObject("LeaderboardBtn"));
    EXPECT_FALSE(shown("ScoresPage"));
    // The failed sign-in leaves the key false, so the next automatic sign-in would count as a
    // first one.
    EXPECT_FALSE(game::Prefs::get(game::SavedKeys::IsGoogleAuthenticate));
}

// The reminders page has a way back, which the back key takes: to the menu, with the services kept.
// There, on the main menu, nothing has a way back and the exit page is the prompt.
TEST_F(ServicesSceneTest, TheBackKeyOpensTheExitPageWhoseButtonsStayOrLeave) {
    loadScene("PushController");
    step();
    pressBack();
    step();
    ASSERT_EQ(activeScene(), "Menu");
    // The press that left the reminders page is used up by that step and doesn't also open the
    // exit page in the menu.
    EXPECT_FALSE(shown("ExitPage"));
    advanceSeconds(1);
    pressBack();
    ASSERT_TRUE(shown("ExitPage"));
    EXPECT_EQ(text("ExitPage/Link"), "https://pinfish.example.com/exit");
    // The controller's flag has to follow the page: true while it is open, false after either way
    // of closing it.
    EXPECT_TRUE(game::WebViewController::instance()->showExitView);

    ASSERT_TRUE(tapObject("StayBtn"));
    EXPECT_FALSE(shown("ExitPage"));
    EXPECT_FALSE(game::WebViewController::instance()->showExitView);

    pressBack();
    ASSERT_TRUE(shown("ExitPage"));
    pressBack();
    EXPECT_FALSE(shown("ExitPage")) << "the back key closes the exit page again";

    pressBack();
    ASSERT_TRUE(tapObject("LeaveBtn"));
    // Leaving goes through the phone bridge, whose callback from SetUp asks the engine to quit.
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(ServicesSceneTest, MoreGamesOpensItsLinkInTheBrowserAndTheBackKeyClosesIt) {
    loadScene("PushController");
    step();
    game::WebViewController::instance()->ShowMoreGames();
    step();
    ASSERT_TRUE(shown("MoreGamesPage"));
    ASSERT_TRUE(tapObject("OpenBtn"));
    // The fixture records the link, so the test can compare it. It is the MgLink value set on the
    // host in SetUp.
    EXPECT_EQ(links.opened(), std::vector<std::string>{"https://pinfish.example.com/more"});
    pressBack();
    EXPECT_FALSE(shown("MoreGamesPage"));
    // One press closes one page: the back key that closed the more-games page must not open the
    // exit page as well.
    EXPECT_FALSE(shown("ExitPage"));
}

TEST_F(ServicesSceneTest, AReminderDueWhileTheGameRunsIsShownAsAToast) {
    loadScene("PushController");
    step();
    advanceSeconds(1.5);
    EXPECT_FALSE(shown("Toast"));
    // Two clocks are at work: `now` decides what is due, while advanceSeconds runs the frames in
    // which the game notices it. Moving just one of them shows no toast.
    now += 3 * 3600;
    advanceSeconds(1.1);
    ASSERT_TRUE(shown("Toast"));
    EXPECT_EQ(text("Toast/Text"), "Pinfish: Your fish is waiting for you!");
    // A reminder that was shown leaves the schedule, so the nine become eight.
    EXPECT_EQ(reminders->scheduled().size(), 8u);
    advanceSeconds(2.6);
    EXPECT_FALSE(shown("Toast"));
    // The page follows the schedule.
    EXPECT_EQ(sceneText("Summary"), "8 reminders, the series is complete");
    EXPECT_EQ(sceneText("List").find("Your fish is waiting for you!"), std::string::npos);
}

TEST_F(ServicesSceneTest, TheFollowPanelShowsTheNextUnusedNetworkWithItsReward) {
    // Set before the scene loads, so the panel already finds these two networks used when it
    // chooses its button.
    game::Prefs::set(game::SavedKeys::FacebookUsed, true);
    game::Prefs::set(game::SavedKeys::YoutubeUsed, true);
    loadScene("PushController");
    step();
    EXPECT_FALSE(shown("FacebookBtn"));
    EXPECT_FALSE(shown("YoutubeBtn"));
    EXPECT_TRUE(shown("TwitterBtn"));
    EXPECT_FALSE(shown("InstagramBtn"));
    // The choice is saved too; with Facebook and Youtube used, it is 3 for Twitter.
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::SocialBtnType), 3);
    auto* coins = object("TwitterBtn")->findChild("Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getComponent<engine::Text>()->text, "50");
}

// The services object made first and kept, then the real launch scene with the orchestrator,
// which signs in on the menu page from the second launch on and reports level completes.
class OrchestratedServicesTest : public ServicesSceneTest {
  protected:
    // One run after `launchesBefore` earlier ones: the menu page, then level 10 complete with 150.
    void playARun(int launchesBefore) {
        // The launch scene adds one to this count: 1 becomes 2, the second launch, which is the
        // first to sign in.
        game::Prefs::set(game::SavedKeys::SessionCount, launchesBefore);
        loadScene("PushController");
        step();
        // PushController was loaded first because it makes the services object, which then
        // outlives the change to this scene.
        loadScene("Launch");
        step();
        auto* manager = game::AdManager::instance();
        // A failed ASSERT in a helper leaves just the helper. The calling test goes on to its own
        // checks.
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(game::Prefs::get(game::SavedKeys::SessionCount), launchesBefore + 1);
        ASSERT_NE(game::PlayServicesHandler::instance(), nullptr) << "the services object is kept";
        // The menu page comes before the level complete because it is the step that signs in; the
        // score and achievement that follow need a signed-in player.
        manager->RunActions(game::PageType::Menu, 0, 0);
        manager->RunActions(game::PageType::LCPage, 10, 150);
    }
};

TEST_F(OrchestratedServicesTest, TheSecondLaunchSignsInAndKeepsTheScoreAndAchievement) {
    playARun(1);
    EXPECT_TRUE(games->isSignedIn());
    EXPECT_TRUE(game::Prefs::get(game::SavedKeys::IsGoogleAuthenticate));
    const game::ServiceSettings ids;
    EXPECT_EQ(readJson(dir / "leaderboards.json")["leaderboards"][ids.leaderboardId]["best"], 150);
    // Level 10 is second in the scene's list, so its achievement has index 1.
    EXPECT_EQ(readJson(dir / "achievements.json")["achievements"][ids.achievementIds[1]], 100);
}

TEST_F(OrchestratedServicesTest, TheFirstLaunchDoesNotSignInSoNothingIsKept) {
    playARun(0);
    EXPECT_FALSE(games->isSignedIn());
    EXPECT_FALSE(game::Prefs::get(game::SavedKeys::IsGoogleAuthenticate));
    // The files are written when something is stored, so their absence proves that the signed-out
    // score and achievement were dropped.
    EXPECT_FALSE(fs::exists(dir / "leaderboards.json"));
    EXPECT_FALSE(fs::exists(dir / "achievements.json"));
}

}  // namespace
