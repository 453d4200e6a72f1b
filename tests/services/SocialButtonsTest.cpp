// The follow-us rotation over Facebook, YouTube, Twitter and Instagram, and the link buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ServicesTestSupport.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/register/EngineComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ShowAchHandler.h"
#include "services/ShowLBHandler.h"
#include "services/SocialBtnsController.h"
#include "services/SocialButton.h"
#include "services/SocialOrchestration.h"
#include "services/register/ServiceComponents.h"
#include "state/LogText.h"
#include "state/SavedKeys.h"

namespace {

using game::Prefs;
using game::SocialBtnsController;
namespace keys = game::SavedKeys;

// Records the calls; the follow operations mark their network used, as the orchestrator's do.
class FakeSocial : public game::SocialOrchestration {
  public:
    // Registering here is what lets the panel and the link buttons reach this fake; a test that
    // creates none runs without an orchestrator.
    FakeSocial() { setInstance(this); }
    ~FakeSocial() override { clearInstance(this); }
    std::vector<std::string> calls;
    void FBLike(int c) override { follow("FBLike", c, keys::FacebookUsed.name); }
    void YoutubeSubscribe(int c) override { follow("YoutubeSubscribe", c, keys::YoutubeUsed.name); }
    void TwitterFollow(int c) override { follow("TwitterFollow", c, keys::TwitterUsed.name); }
    void InstagramFollow(int c) override { follow("InstagramFollow", c, keys::InstagramUsed.name); }
    void FacebookShare(int c) override { calls.push_back("FacebookShare " + std::to_string(c)); }
    void ShowLeaderBoards() override { calls.push_back("ShowLeaderBoards"); }
    void ShowAchievements() override { calls.push_back("ShowAchievements"); }

  private:
    void follow(const char* op, int coins, std::string_view key) {
        calls.push_back(std::string(op) + " " + std::to_string(coins));
        // The panel skips a network whose flag is set, so without this line a followed network
        // would come round again later in the rotation.
        Prefs::setTextFlag(key, true);
    }
};

// Position is the network's number throughout these tests: 0 Facebook, 1 YouTube, 2 Twitter, 3
// Instagram. The used keys, the buttons, the coin labels and the saved turn all follow this order,
// so a change to one array has to be made in the others.
const char* const kNames[] = {"Facebook", "Youtube", "Twitter", "Instagram"};
const std::string_view kUsedKeys[] = {keys::FacebookUsed.name, keys::YoutubeUsed.name, keys::TwitterUsed.name,
                                      keys::InstagramUsed.name};

class SocialButtonsTest : public services_test::ServicesFixture {
  protected:
    // A panel with its four buttons and coin labels; opens as it becomes active.
    SocialBtnsController* panel() {
        // The references and rewards are filled in by the setup step, before the panel becomes
        // active, because opening already writes the coin labels and picks a button. The four
        // different rewards let a test tell from a label or a recorded call which network it came
        // from.
        return make<SocialBtnsController>(
            [&](SocialBtnsController& c) {
                for (int i = 0; i < 4; ++i) {
                    buttons[i] = world().createObject(std::string(kNames[i]) + "Btn");
                    coins[i] =
                        world().createObject(std::string(kNames[i]) + "Coins")->addComponent<engine::Text>();
                }
                c.FacebookBtn.reset(buttons[0]);
                c.YoutubeBtn.reset(buttons[1]);
                c.TwitterBtn.reset(buttons[2]);
                c.InstagramBtn.reset(buttons[3]);
                c.FBCoinsTxt.reset(coins[0]);
                c.YoutubeCoinsTxt.reset(coins[1]);
                c.TwitterCoinsTxt.reset(coins[2]);
                c.InstagramCoinsTxt.reset(coins[3]);
                c.FBRewardCoins = 10;
                c.YoutubeRewardCoins = 20;
                c.TwitterRewardCoins = 30;
                c.InstagramRewardCoins = 40;
            },
            "SocialButtons");
    }
    // The index of the one button shown, -1 for none; fails on more than one.
    int shownButton() const {
        // Scans all four buttons instead of stopping at the first active one, so a second active
        // button is reported as a failure.
        int shown = -1;
        for (int i = 0; i < 4; ++i)
            if (buttons[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two buttons shown";
                shown = i;
            }
        return shown;
    }
    void markUsed(const std::vector<int>& networks) {
        for (int n : networks) Prefs::setTextFlag(kUsedKeys[n], true);
    }

    // Refilled by each call of panel(), so they refer to the newest panel's objects only.
    engine::GameObject* buttons[4] = {};
    engine::Text* coins[4] = {};
};

// Each case sets the used flags and the saved turn, opens a fresh panel, then checks the button
// shown, the found flag and the turn saved for next time.
TEST_F(SocialButtonsTest, TheNextUnusedNetworkFromTheSavedIndexIsShown) {
    struct Case {
        const char* what;
        std::vector<int> used;
        int saved;
        int shown;
        int savedAfter;
    };
    // The search starts at the saved index, passes over used networks, wraps after Instagram and
    // saves the shown index plus one. With 1, 2 and 3 used and 2 saved, it tries 2, 3 and then 0,
    // shows Facebook and saves 1. Showing Instagram saves 4, which the next opening treats as 0. A
    // saved 9 also starts at 0; Facebook is used there, so YouTube is shown and 2 is saved. When
    // all four are used nothing is shown and the saved index stays as it was.
    const std::vector<Case> cases = {
        {"Facebook and YouTube used", {0, 1}, 0, 2, 3},
        {"none used", {}, 0, 0, 1},
        {"none used, after Instagram", {}, 4, 0, 1},
        {"from Twitter", {}, 2, 2, 3},
        {"only Instagram left", {0, 1, 2}, 0, 3, 4},
        {"only Facebook left, from Twitter: wraps", {1, 2, 3}, 2, 0, 1},
        {"all four used", {0, 1, 2, 3}, 1, -1, 1},
        {"a saved index out of range starts at Facebook", {0}, 9, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, so flags left by the case before would change which networks
        // count as unused.
        for (auto key : kUsedKeys) Prefs::deleteKey(key);
        markUsed(c.used);
        Prefs::set(keys::SocialBtnType, c.saved);
        auto* p = panel();
        EXPECT_EQ(shownButton(), c.shown);
        EXPECT_EQ(p->IsFoundPossibility, c.shown >= 0);
        EXPECT_EQ(Prefs::get(keys::SocialBtnType), c.savedAfter);
        // The next case builds its own panel and buttons, so this case's are removed at once and
        // do not stay in the world beside them.
        world().destroyImmediate(&p->gameObject());
        for (auto* b : buttons) world().destroyImmediate(b);
    }
}

// Opening with nothing saved shows Facebook and saves turn 1. Each press then records the call
// with that network's reward, sets its used flag through the fake and moves on to the next unused
// network, until the fourth press leaves none.
TEST_F(SocialButtonsTest, OpeningShowsTheRewardsAndAPressFollowsThenShowsTheNextNetwork) {
    FakeSocial social;
    auto* p = panel();
    EXPECT_EQ(coins[0]->text, "10");
    EXPECT_EQ(coins[3]->text, "40");
    ASSERT_EQ(shownButton(), 0);

    p->FacebookBtnClick();
    EXPECT_EQ(shownButton(), 1);
    p->YoutubeBtnClick();
    p->TwitterBtnClick();
    EXPECT_EQ(shownButton(), 3);
    p->InstagramBtnClick();
    EXPECT_EQ(shownButton(), -1);
    // The amounts are the panel's reward fields, so this also proves that each press passes its
    // own network's coins and calls its operation once.
    EXPECT_EQ(social.calls, (std::vector<std::string>{"FBLike 10", "YoutubeSubscribe 20", "TwitterFollow 30",
                                                      "InstagramFollow 40"}));

    // Closed and opened again: still nothing left to show.
    p->Close();
    EXPECT_FALSE(p->gameObject().activeSelf());
    p->Open();
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(shownButton(), -1);
}

// With no fake registered nothing sets the used flag, so the move to YouTube comes from the saved
// turn alone: opening on Facebook had already saved 1.
TEST_F(SocialButtonsTest, WithoutAnOrchestratorAPressOnlyMovesToTheNextButton) {
    auto* p = panel();
    p->FacebookBtnClick();
    // Facebook is still unused, but the saved turn moved past it.
    EXPECT_EQ(shownButton(), 1);
}

TEST_F(SocialButtonsTest, EachLinkButtonCallsItsOrchestratorOperationOnClick) {
    FakeSocial social;
    auto button = [&](auto* handler) {
        auto* o = &handler->gameObject();
        return o->template getComponent<engine::Button>();
    };
    // The Button is added during setup, while the object is still inactive, so it is in place
    // before the handler starts and attaches its click action. The handler type cannot be deduced
    // from the arguments, which is why callers name it through operator().
    auto withButton = [&]<class H>(auto setUp) {
        return make<H>([&](H& h) {
            h.gameObject().template addComponent<engine::Button>();
            setUp(h);
        });
    };
    using Network = game::SocialButton::Network;
    auto socialButton = [&](Network network, int reward) {
        return button(withButton.operator()<game::SocialButton>([=](game::SocialButton& b) {
            b.network = network;
            b.RewardCoins = reward;
        }));
    };
    auto none = [](auto&) {};
    // The order here is the order of the clicks, and so of the expected calls. Rewards 5 to 9
    // differ so that a swapped network or amount shows up in the comparison.
    std::vector<engine::Button*> all = {
        socialButton(Network::FacebookLike, 5),
        socialButton(Network::FacebookShare, 6),
        socialButton(Network::InstagramFollow, 7),
        socialButton(Network::TwitterFollow, 8),
        socialButton(Network::YoutubeSubscribe, 9),
        button(withButton.operator()<game::ShowLBHandler>(none)),
        button(withButton.operator()<game::ShowAchHandler>(none)),
    };
    step();  // the handlers add their click actions when they start
    for (auto* b : all) b->invokeClick();
    EXPECT_EQ(social.calls,
              (std::vector<std::string>{"FBLike 5", "FacebookShare 6", "InstagramFollow 7", "TwitterFollow 8",
                                        "YoutubeSubscribe 9", "ShowLeaderBoards", "ShowAchievements"}));
    EXPECT_TRUE(log.has("--- Show Leaderboards click"));
    EXPECT_TRUE(log.has("--- Show Achievements click"));
    // Hidden and shown again, as their pages are: still one call a click.
    for (auto* b : all) b->gameObject().setActive(false);
    step();
    for (auto* b : all) b->gameObject().setActive(true);
    step();
    // The first round holds seven calls, one for each button. A handler that attached its action
    // again on being shown would make fourteen, and one that lost it on being hidden would make
    // fewer, so comparing whole rounds catches both.
    const auto firstRound = social.calls;
    social.calls.clear();
    for (auto* b : all) b->invokeClick();
    EXPECT_EQ(social.calls, firstRound);
}

// The button as content makes it: one registered component whose network is named by a field.
TEST_F(SocialButtonsTest, ContentNamesEachButtonsNetworkAndAnUnknownNetworkIsAContentError) {
    FakeSocial social;
    // The process id keeps test processes running at the same time out of each other's content
    // directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("pinfish-social-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    engine::ComponentRegistry registry;
    engine::registerEngineComponents(registry);
    game::registerServiceComponents(registry);
    engine::TemplateLibrary templates(registry, engine::ContentPaths{dir});
    engine::SceneLoader loader(registry, templates);
    // Every call overwrites the same scene file. The stream is a temporary, destroyed at the end
    // of its statement, so the text is flushed and the file closed before the loader reads it.
    auto load = [&](const std::string& network) {
        std::ofstream(dir / "scenes" / "Test.json")
            << R"({"objects": [{"id": 1, "name": "Follow", "components": [{"type": "Button"},
                {"type": "SocialButton", "fields": {"network": ")"
            << network << R"(", "RewardCoins": 30}}]}]})";
        return loader.prepareFile(dir / "scenes" / "Test.json", "Test");
    };

    const char* const networks[] = {"FacebookLike", "FacebookShare", "InstagramFollow", "TwitterFollow",
                                    "YoutubeSubscribe"};
    for (const char* network : networks) {
        auto scene = load(network);
        ASSERT_TRUE(scene.ok()) << network << ": " << scene.error->text();
        auto objects = loader.instantiate(world(), scene);
        // The loaded handler attaches its click action when it starts, so a click before this step
        // would record nothing.
        step();
        objects.at(0)->getComponent<engine::Button>()->invokeClick();
        world().destroyImmediate(objects.at(0));
    }
    // The 30 comes from the RewardCoins field in the scene text, so both fields are shown to reach
    // the component.
    EXPECT_EQ(social.calls, (std::vector<std::string>{"FBLike 30", "FacebookShare 30", "InstagramFollow 30",
                                                      "TwitterFollow 30", "YoutubeSubscribe 30"}));

    // A name that is no known network must fail while the scene is being prepared, before any
    // object exists, and the error must point at the component type and field at fault.
    auto bad = load("Tiktok");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error->field, "SocialButton.network");
    std::filesystem::remove_all(dir);
}

}  // namespace
