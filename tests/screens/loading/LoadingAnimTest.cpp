// The loading text: empty and idle until a pending scene load is registered, then its percentage
// (and bar); it logs the scene loads that happen while it is active.
#include "LoadingTestSupport.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/LoadingAnim.h"
#include "state/LogText.h"
#include "support/GameSceneFixture.h"
#include "support/LogLines.h"

namespace {

using game::LoadingAnim;
using loading_test::LoadingUnitFixture;
using testing_support::GameSceneFixture;

// A load counts as ready at 0.9, so progress is divided by 0.9 before it is cut to a whole
// percentage: 0.3 gives 33.3, shown as 33, and 0.899 gives 99.9, shown as 99. Values from 0.9 up
// stay at 100 and negative ones at 0.
TEST(LoadingProgressText, IsThePercentageOfReadyRoundedDownWithinZeroToHundred) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "Loading.. 0%"},    {0.3f, "Loading.. 33%"},  {0.45f, "Loading.. 50%"},
        {0.899f, "Loading.. 99%"}, {0.9f, "Loading.. 100%"}, {1.0f, "Loading.. 100%"},
        {-0.2f, "Loading.. 0%"},
    };
    for (auto [progress, text] : cases) EXPECT_EQ(LoadingAnim::ProgressText(progress), text) << progress;
}

class LoadingText : public LoadingUnitFixture {
  protected:
    // The batch holds back activation until the text and the optional bar are assigned, so the
    // component finds its references in place when it first becomes active.
    void make(bool withBar) {
        world().beginBatch();
        object = world().createObject("LoadingText");
        text = object->addComponent<engine::Text>();
        // A visible placeholder, so the test can tell that activation really emptied the text.
        text->text = "Please wait";
        anim = object->addComponent<LoadingAnim>();
        anim->_LoadingText = text;
        if (withBar) {
            bar = world().createObject("Bar", object)->addComponent<engine::Image>();
            // Neither empty nor full, so any write to an idle bar would show.
            bar->fillAmount = 0.25f;
            anim->_progressBar = bar;
        }
        world().endBatch();
    }
    // Set by make() and owned by the world; bar stays null when the object is built without one.
    engine::GameObject* object = nullptr;
    engine::Text* text = nullptr;
    engine::Image* bar = nullptr;
    LoadingAnim* anim = nullptr;
};

TEST_F(LoadingText, StaysEmptyWithNoPendingLoad) {
    make(true);
    EXPECT_EQ(text->text, "") << "emptied when it becomes active";
    step(30);
    EXPECT_EQ(text->text, "");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f) << "an idle text leaves the bar alone";
}

TEST_F(LoadingText, FollowsThePendingLoadAndEmptiesAgainOnEachActivation) {
    make(true);
    auto pending = std::make_shared<game::PendingSceneLoad>();
    pending->progress = 0.45f;
    // The static shares ownership with the local pointer, so the test can go on changing progress
    // and the text sees it on the next frame.
    LoadingAnim::_AsyncProcess = pending;
    step();
    EXPECT_EQ(text->text, "Loading.. 50%");
    EXPECT_NEAR(bar->fillAmount, 0.5f, 1e-6f);

    pending->progress = 0.9f;
    step();
    EXPECT_EQ(text->text, "Loading.. 100%");
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);

    // The pending load is dropped before the object is switched off and on; otherwise the
    // following frames would write a percentage again.
    LoadingAnim::_AsyncProcess.reset();
    object->setActive(false);
    object->setActive(true);
    // Checked before any step, so the emptying must come from the activation itself and not from a
    // frame update.
    EXPECT_EQ(text->text, "");
    step(5);
    EXPECT_EQ(text->text, "") << "no load pending any more";
}

TEST_F(LoadingText, WorksWithoutABar) {
    make(false);
    auto pending = std::make_shared<game::PendingSceneLoad>();
    pending->progress = 0.3f;
    LoadingAnim::_AsyncProcess = pending;
    step();
    EXPECT_EQ(text->text, "Loading.. 33%");
}

class LoadingTextNotices : public GameSceneFixture {};

TEST_F(LoadingTextNotices, LogsEachSceneLoadWhileActiveOnly) {
    loadScene("Menu");
    auto& world = engine().world();
    world.beginBatch();
    engine::GameObject* overlay = world.createObject("Overlay");
    // Without this the overlay would go away with the old scene at the first reload and could not
    // hear the later ones.
    overlay->setKeepAcrossScenes(true);
    overlay->addComponent<engine::Text>();
    overlay->addComponent<LoadingAnim>();
    world.endBatch();

    // The menu scene has no loading text of its own, so the overlay's is the only one listening.
    testing_support::LogLines log;
    runtime().scenes().loadScene("Menu");
    step();
    EXPECT_EQ(log.count(game::LogText::sceneLoadedSingle("Menu")), 1);

    overlay->setActive(false);
    runtime().scenes().loadScene("Menu");
    step();
    // Still the one line from the first reload, as the log collector covers the whole test.
    EXPECT_EQ(log.count(game::LogText::sceneLoadedSingle("Menu")), 1)
        << "an inactive loading text does not listen";

    overlay->setActive(true);
    runtime().scenes().loadScene("Menu");
    step();
    // One line for the first reload and one for this; the load missed while inactive is not
    // reported afterwards.
    EXPECT_EQ(log.count(game::LogText::sceneLoadedSingle("Menu")), 2);
    EXPECT_EQ(activeScene(), "Menu");
}

}  // namespace
