// The shipped launch scene headless, objects kept across scene loads, the popup registry and the
// visit-count label.
#include "engine/content/SceneManager.h"
#include "engine/ui/Text.h"
#include "orchestration/KeepAcrossScenes.h"
#include "orchestration/SplashMovie.h"
#include "orchestration/VisitCountLabel.h"
#include "orchestration/XMLLoadHandler.h"
#include "screens/UiHandler.h"
#include "state/LogText.h"
#include "support/AdManagerTestSupport.h"
#include "support/GameSceneFixture.h"

namespace {

using adm_test::AdManagerFixture;
using game::PageType;
namespace keys = game::SavedKeys;

// Checks what survives a scene change and what the popup canvas and count label do with their
// objects. The LaunchScene tests load real scenes and move time forward, so their checks depend on
// the running total of seconds since the launch. The PopupRegistry tests build small object trees
// by hand, using the manager fixture and its fakes. Both rely on saved keys being set before the
// objects that read them start.
class LaunchScene : public testing_support::GameSceneFixture {
  protected:
    engine::GameObject* object(std::string_view name) { return engine().world().find(name); }
};

TEST_F(LaunchScene, AFirstStartFromSceneZeroPlaysTheSplashAndReachesLevelOneWithTheOrchestratorKept) {
    // What the app does without --scene. No network here: nothing read, no picture. The welcome
    // page's consent is taken already (it holds the launch until the player answers).
    game::Prefs::set(keys::IsGotWelcomeGift, true);
    launch();
    ASSERT_EQ(activeScene(), "Launch");
    game::AdManager* manager = game::AdManager::instance();
    ASSERT_NE(manager, nullptr);
    game::XMLLoadHandler* reader = game::XMLLoadHandler::instance();
    ASSERT_NE(reader, nullptr);

    step();
    EXPECT_EQ(game::Prefs::get(keys::SessionCount), 1);
    // Held as a Ref because the test asks after the scene load whether the object still exists,
    // before it looks at its active state.
    engine::Ref<engine::GameObject> overlay = object("LoadingOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->activeSelf()) << "the overlay shows while the launch waits";
    auto* movie = engine().world().findObjectOfType<game::SplashMovie>();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->player().isPlaying());

    advanceSeconds(2.2);
    EXPECT_FALSE(movie->gameObject().activeInHierarchy()) << "the two-second movie has ended";

    // The launch waits at most 4 s for the menu-ad picture, then build index 1 opens.
    advanceSeconds(1.6);
    EXPECT_EQ(activeScene(), "Launch");
    advanceSeconds(0.3);
    ASSERT_EQ(activeScene(), "Loading");
    EXPECT_EQ(game::AdManager::instance(), manager) << "one orchestrator serves the whole run";
    EXPECT_EQ(game::XMLLoadHandler::instance(), reader);
    for (const char* kept : {"AdManager", "XMLLoadHandler", "PopupCanvas", "SplashVideo"})
        EXPECT_NE(object(kept), nullptr) << kept << " is kept across the scene load";
    ASSERT_TRUE(overlay) << "the overlay is kept too";
    EXPECT_FALSE(overlay->activeSelf()) << "hidden once the menu scene has loaded";

    advanceSeconds(5.1);
    // Loading moves on by itself; the test makes no call to open the level.
    ASSERT_EQ(activeScene(), game::UiHandler::GameSceneName);
    step(2);
    ASSERT_NE(game::UiHandler::instance(), nullptr);
    ASSERT_TRUE(game::UiHandler::instance()->display.levelTxt);
    EXPECT_EQ(game::UiHandler::instance()->display.levelTxt->text, "LEVEL 1");
    EXPECT_EQ(game::AdManager::instance(), manager);
    // This is the key stored for the one-time start event of level 1, so its presence shows that
    // the level's page call arrived.
    EXPECT_TRUE(game::Prefs::hasKey("1_Start"))
        << "the level scene reported its start to the kept orchestrator";
    EXPECT_TRUE(manager->IsMenuLoaded);
}

// The show is scheduled while Loading is open, with a delay of 1 second, and Menu is loaded before
// that time is up. It still runs within the next 1.2 seconds because the timer belongs to the kept
// manager and not to the scene that was open.
TEST_F(LaunchScene, TheOrchestratorsTimersKeepRunningAfterTheSceneLoad) {
    game::Prefs::set(keys::IsGotWelcomeGift, true);  // no welcome page holding the launch
    loadScene("Launch");
    step();
    game::AdManager* manager = game::AdManager::instance();
    ASSERT_NE(manager, nullptr);
    advanceSeconds(4.1);
    ASSERT_EQ(activeScene(), "Loading");
    testing_support::LogLines log;
    // The 2 in slot 1 turns on the level map and leaves the other pages off.
    manager->settings.AdInPages = {0, 2, 0, 0, 0, 0};
    manager->settings.LsAdDelay = 1;
    manager->RunActions(PageType::LvlSelection, 1, 0);
    runtime().scenes().loadScene("Menu");
    advanceSeconds(1.2);
    EXPECT_EQ(activeScene(), "Menu");
    // This fixture runs the scene's own ad parts and has no list of recorded calls, so the show is
    // looked for in the log.
    EXPECT_TRUE(log.has(game::LogText::showAd + std::string("0")))
        << "the show scheduled before the load ran after it";
}

// The component works on a root object and does nothing but log on a nested one. Inner sits two
// levels below KeptRoot, so its own flag stays false.
TEST_F(LaunchScene, KeepAcrossScenesKeepsOnlyRootObjects) {
    loadScene("Sandbox");
    auto& world = engine().world();
    testing_support::LogLines log;
    world.beginBatch();
    auto* root = world.createObject("KeptRoot");
    root->addComponent<game::KeepAcrossScenes>();
    auto* child = world.createObject("KeptChild", root);
    auto* inner = world.createObject("Inner", child);
    inner->addComponent<game::KeepAcrossScenes>();
    // The control object: it has no KeepAcrossScenes, so its disappearance shows that the load
    // really removes what is not kept.
    auto* loose = world.createObject("LooseRoot");
    (void)loose;
    world.endBatch();
    EXPECT_TRUE(root->keepAcrossScenes());
    EXPECT_FALSE(inner->keepAcrossScenes());
    EXPECT_TRUE(log.has(game::LogText::notKeptAcrossScenes("Inner")));

    runtime().scenes().loadScene("Loading");
    step();
    EXPECT_NE(world.find("KeptRoot"), nullptr);
    EXPECT_NE(world.find("KeptChild"), nullptr) << "children follow their root";
    EXPECT_EQ(world.find("LooseRoot"), nullptr);
}

using PopupRegistry = AdManagerFixture;

// Of the five children the last three are left out, so Rate and Exit are the popups. They are
// counted while inactive, since the registry holds them whether open or not.
TEST_F(PopupRegistry, PopupsAreTheCanvasChildrenButTheLastThreeAndCloseAllRunsTheirOwnClose) {
    // Its closePopup only counts and does not hide the object, so the inactive state checked later
    // comes from closeAllPopups. Exit has no such component and is hidden all the same.
    struct RatePopup : engine::Component, game::ClosablePopup {
        int closed = 0;
        void closePopup() override { ++closed; }
    };
    world().beginBatch();
    auto* canvas = world().createObject("Canvas");
    std::vector<engine::GameObject*> children;
    for (const char* name : {"Rate", "Exit", "Shade", "Toast", "Blocker"})
        children.push_back(world().createObject(name, canvas));
    auto* rate = children[0]->addComponent<RatePopup>();
    world().endBatch();
    make();
    // Assigned before the first step, so the canvas is in place when the manager starts and the
    // children are collected.
    manager->Canvasobj = canvas;
    for (auto* child : children) child->setActive(false);
    step();
    ASSERT_EQ(manager->popupCanvas().popups().size(), 2u);
    EXPECT_FALSE(game::AdManager::anyPopupOpen());

    // Blocker is the last child. It neither counts as an open popup nor gets hidden by
    // closeAllPopups.
    children[4]->setActive(true);  // not a popup
    EXPECT_FALSE(game::AdManager::anyPopupOpen());
    children[0]->setActive(true);
    children[1]->setActive(true);
    EXPECT_TRUE(game::AdManager::anyPopupOpen());

    game::AdManager::closeAllPopups();
    EXPECT_FALSE(children[0]->activeSelf());
    EXPECT_FALSE(children[1]->activeSelf());
    EXPECT_TRUE(children[4]->activeSelf());
    EXPECT_EQ(rate->closed, 1);
    EXPECT_FALSE(game::AdManager::anyPopupOpen());
    game::AdManager::closeAllPopups();
    EXPECT_EQ(rate->closed, 1) << "only active popups are closed";
}

// Checks at 0.45 and 0.55 seconds bracket the half-second delay.
TEST_F(PopupRegistry, TheCountLabelShowsTheLaunchOrThePageVisitsHalfASecondAfterItStarts) {
    // The four counts differ, so a label that reads the wrong one shows the wrong number.
    game::Prefs::set(keys::SessionCount, 3);
    game::Prefs::set(keys::MenuPageNavigationCount, 5);
    game::Prefs::set(keys::LevelsPageNavigationCount, 2);
    game::Prefs::set(keys::UpgradePageNavigationCount, 4);
    struct Row {
        bool session;
        PageType page;
        std::string text;
    };
    // The first row shows the launch count although its page is LC, so that flag wins over the
    // page. Without the flag LC has no visit count, and the label keeps its text.
    const Row rows[] = {
        {true, PageType::LC, "SessionCount=3"},
        {false, PageType::Menu, "PageNavigationCount=5"},
        {false, PageType::LvlSelection, "PageNavigationCount=2"},
        {false, PageType::Upgrade, "PageNavigationCount=4"},
        {false, PageType::LC, "unchanged"},
    };
    std::vector<engine::Text*> labels;
    world().beginBatch();
    for (const Row& row : rows) {
        auto* object = world().createObject("Count");
        auto* text = object->addComponent<engine::Text>();
        text->text = "unchanged";
        auto* display = object->addComponent<game::VisitCountLabel>();
        display->showsLaunchCount = row.session;
        display->pageType = int(row.page);
        // Labels are stored in row order, which lets the last loop pair them with the rows by
        // index.
        labels.push_back(text);
    }
    world().endBatch();
    advanceSeconds(0.45);
    for (auto* label : labels) EXPECT_EQ(label->text, "unchanged");
    advanceSeconds(0.1);
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text, rows[i].text) << i;
}

}  // namespace
