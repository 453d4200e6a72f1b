// The launch loading screen: a 5 s bar in game time, the loading text following it, then level 1.
#include "LoadingTestSupport.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/LaunchLoading.h"
#include "screens/LoadingAnim.h"
#include "screens/UiHandler.h"
#include "state/LogText.h"
#include "support/GameSceneFixture.h"
#include "support/LogLines.h"

namespace {

using loading_test::LoadingUnitFixture;
using testing_support::GameSceneFixture;

class LaunchScreen : public GameSceneFixture {
  protected:
    engine::Image* bar() {
        auto* launch = engine().world().findObjectOfType<game::LaunchLoading>();
        return launch ? launch->loadingBar.get() : nullptr;
    }
    std::string loadingText() {
        auto* object = engine().world().find("LoadingText");
        return object ? object->getComponent<engine::Text>()->text : "<none>";
    }
};

TEST_F(LaunchScreen, AStartWithoutASceneShowsTheBarForFiveSecondsThenLevelOne) {
    // What the app does without --scene: the first scene of the build order.
    loadScene("Loading");
    ASSERT_EQ(activeScene(), "Loading");
    ASSERT_NE(bar(), nullptr) << "the loading screen has its bar";
    EXPECT_FLOAT_EQ(bar()->fillAmount, 0.0f);

    step(150);  // 2.5 s
    EXPECT_NEAR(bar()->fillAmount, 0.5f, 1e-4f);
    EXPECT_EQ(loadingText(), "Loading.. 50%");

    step(149);  // one frame short of 5 s
    EXPECT_EQ(activeScene(), "Loading");
    EXPECT_EQ(loadingText(), "Loading.. 99%");

    step(1);
    EXPECT_EQ(activeScene(), game::UiHandler::GameSceneName);
    EXPECT_EQ(game::LoadingAnim::_AsyncProcess, nullptr) << "the finished launch load is no longer pending";
    step(2);
    ASSERT_NE(game::UiHandler::instance(), nullptr);
    ASSERT_TRUE(game::UiHandler::instance()->display.levelTxt);
    EXPECT_EQ(game::UiHandler::instance()->display.levelTxt->text, "LEVEL 1");
}

class LaunchBar : public LoadingUnitFixture {
  protected:
    game::LaunchLoading* make(bool withBar) {
        world().beginBatch();
        engine::GameObject* object = world().createObject("Launch");
        auto* launch = object->addComponent<game::LaunchLoading>();
        if (withBar) {
            auto* fill = world().createObject("Bar", object)->addComponent<engine::Image>();
            fill->fillAmount = 0.7f;  // as an editor might leave it
            launch->loadingBar = fill;
        }
        world().endBatch();
        return launch;
    }
};

// The bar runs on game time, so a slowed game loads later; without a bar it still loads on time.
TEST_F(LaunchBar, FillsAtOneFifthPerGameSecondAndAsksForTheSceneOnceFull) {
    struct Case {
        float timeScale;
        bool withBar;
        int framesToFull;
    };
    for (const Case c : {Case{1.0f, true, 300}, Case{1.0f, false, 300}, Case{0.5f, true, 600}}) {
        SCOPED_TRACE(testing::Message()
                     << "time speed " << c.timeScale << (c.withBar ? " with bar" : " no bar"));
        clock().setTimeScale(c.timeScale);
        testing_support::LogLines log;
        game::LaunchLoading* launch = make(c.withBar);
        if (c.withBar) {
            EXPECT_FLOAT_EQ(launch->loadingBar->fillAmount, 0.0f) << "starts empty";
        }
        step(c.framesToFull - 1);
        EXPECT_FALSE(launch->stopLoading);
        EXPECT_LT(launch->fill(), 1.0);
        step(1);
        EXPECT_TRUE(launch->stopLoading);
        EXPECT_DOUBLE_EQ(launch->fill(), 1.0);
        if (c.withBar) {
            EXPECT_FLOAT_EQ(launch->loadingBar->fillAmount, 1.0f);
        }
        // No scene manager on a bare engine: said once, not every frame after.
        step(30);
        EXPECT_EQ(log.count(game::LogText::launchLoadingWithoutScenes + std::string("MainGame_New")), 1);
        world().destroy(&launch->gameObject());
        step();
    }
}

}  // namespace
