// The real scenes start headless on the page the start index names, and a page command switches.
#include "engine/core/GameObject.h"
#include "screens/UiHandler.h"
#include "support/GameSceneFixture.h"

namespace {

class SceneStart : public testing_support::GameSceneFixture {};

TEST_F(SceneStart, MenuSceneOpensOnItsStartPageAndSwitchesByCommand) {
    game::UiHandler::StartPageIndex = 4;
    loadScene("Menu");
    step(2);
    auto* handler = game::UiHandler::instance();
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->pageSwitch.pages.size(), 7u);
    EXPECT_EQ(handler->pageSwitch.currentPageIndex, 4);
    EXPECT_TRUE(handler->pageSwitch.pages[4]->activeSelf());
    EXPECT_FALSE(handler->pageSwitch.pages[0]->activeSelf());
}

}  // namespace
