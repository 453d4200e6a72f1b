/*
 * Loads small scenes from the test data and checks the components they produce. Each test fills a
 * fresh registry with the engine, screen and flow components, then hands it to a scene manager
 * that builds objects from the scene content. One test compares the loaded fields with set and
 * default values, then activates the page to check what is worked out at that moment. The other
 * loads a scene with a bad value and expects a returned error.
 */
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/register/EngineComponents.h"
#include "screens/PageBackButton.h"
#include "screens/register/FlowComponents.h"
#include "screens/register/ScreenComponents.h"

namespace screens_test {
namespace {

class ScreenComponentsTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::registerEngineComponents(registry);
        game::registerScreenComponents(registry);
        game::registerFlowComponents(registry);
        // Added after the three registrations, so the component types are known by the time a test
        // loads a scene.
        scenes = &engine().addSystem<engine::SceneManager>(
            engine(), registry, engine::ContentPaths{PINFISH_TEST_DATA "/screens"});
    }
    engine::ComponentRegistry registry;
    // Points at the system added to the engine in SetUp; the fixture does not own it.
    engine::SceneManager* scenes = nullptr;
};

TEST_F(ScreenComponentsTest, SceneSetsPageSetsAsRecordsKeepingTheDefaultsOfMembersLeftOut) {
    // The load returns an optional error, so an empty result means success.
    ASSERT_FALSE(scenes->loadSceneNow("Pages").has_value());
    engine::GameObject* page = world().find("Canvas")->findChild("LevelComplete");
    auto* ui = page->getComponent<game::UIBase>();
    ASSERT_NE(ui, nullptr);
    // An assertion rather than an expectation, because the next line indexes element 1.
    ASSERT_EQ(ui->topElements.elements.size(), 2u);
    EXPECT_EQ(ui->topElements.elements[1]->name(), "Panel");
    EXPECT_FLOAT_EQ(ui->topElements.distance, 300);
    EXPECT_FLOAT_EQ(ui->topElements.time, 0.4f);
    EXPECT_FLOAT_EQ(ui->topElements.elementsDelay, 0.01f);
    EXPECT_TRUE(ui->topElements.needFade);
    EXPECT_FLOAT_EQ(ui->scaleElements.Delay, 0.25f);
    EXPECT_TRUE(ui->bottomElements.empty());
    EXPECT_EQ(ui->momentEaseIn, engine::Ease::OutElastic);
    EXPECT_EQ(ui->momentEaseOut, engine::Ease::Linear);
    EXPECT_FALSE(ui->needBtnOpenSound);
    EXPECT_FALSE(ui->needTweenOut);
    ASSERT_EQ(ui->buttons.size(), 1u);
    // Compares addresses: the button reference must lead to this page's own child, not merely to
    // an object with the same name.
    EXPECT_EQ(&ui->buttons[0]->gameObject(), page->findChild("Next"));

    auto* handler = world().find("UiHandler")->getComponent<game::UiHandler>();
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->pageSwitch.pages.size(), 3u);
    // An empty entry keeps its slot, so the page still sits at index 2 and positions in the list
    // stay meaningful.
    EXPECT_FALSE(handler->pageSwitch.pages[0]);
    EXPECT_EQ(handler->pageSwitch.pages[2].get(), page);
    EXPECT_FLOAT_EQ(handler->fishBar.levelsTarget, 4);
    EXPECT_EQ(handler->display.keyRef.path(), "FlyingKey");
    EXPECT_EQ(game::UiHandler::instance(), handler);

    // Shown for the first time: the top set's two elements add 0.4 + 2 x 0.01 to the content's 0.1.
    page->setActive(true);
    EXPECT_NEAR(ui->totalDelay, 0.52f, 1e-6);
    EXPECT_TRUE(page->findChild("Next")->getComponent<game::PageBackButton>()->ActiveOnEnable);
}

TEST_F(ScreenComponentsTest, UnknownEasingCurveIsAnErrorNamingTheField) {
    const auto error = scenes->loadSceneNow("BadEase");
    ASSERT_TRUE(error.has_value());
    // The error names component and field together, and its message repeats the rejected value, so
    // the faulty content can be found.
    EXPECT_EQ(error->field, "UIBase.momentEaseIn");
    EXPECT_NE(error->message.find("wobbly"), std::string::npos) << error->message;
    // The failed load must leave no half-built page in the world.
    EXPECT_EQ(world().find("Page"), nullptr);
}

}  // namespace
}  // namespace screens_test
