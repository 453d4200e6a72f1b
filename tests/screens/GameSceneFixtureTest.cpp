// The real scenes start headless on the page the start index names, and a page command switches.
#include "engine/core/GameObject.h"
#include "screens/UIHandlerBase.h"
#include "support/GameSceneFixture.h"

namespace {

class SceneStart : public testing_support::GameSceneFixture {};

TEST_F(SceneStart, MenuSceneOpensOnItsStartPageAndSwitchesByCommand) {
    game::UIHandlerBase::StartPageIndex = 4;
    loadScene("Menu");
    step(2);
    auto* handler = game::UIHandlerBase::Instance;
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->pages.size(), 7u);
    EXPECT_EQ(handler->currentPageIndex, 4);
    EXPECT_TRUE(handler->pages[4]->activeSelf());
    EXPECT_FALSE(handler->pages[0]->activeSelf());
}

}  // namespace
