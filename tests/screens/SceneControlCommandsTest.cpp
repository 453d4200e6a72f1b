// The level controller's scene controls bound by content: a row of buttons (a template, as a page
// would carry them) put on the shipped level scene's display and tapped.
#include <filesystem>
#include <string>

#include "LevelScenePlay.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/ui/CommandRegistry.h"
#include "engine/ui/UiSystem.h"
#include "state/LevelPlayState.h"

namespace {

using GM = game::LevelPlayState;

// Runs on the full level scene, so a tap goes through the real page and command lookup; the tests
// add nothing but the button row.
class SceneControls : public screens_test::LevelScenePlay {
  protected:
    void SetUp() override {
        LevelScenePlay::SetUp();
        // Seeded before the scene loads, so the key removal tested below has a non-zero count to
        // clear.
        store.setInt("_keysCollected", 3);
        loadScene("MainGame_New");
        ASSERT_TRUE(waitForPlay());
        engine::ContentPaths paths{std::filesystem::path(PINFISH_TEST_DATA) / "screens"};
        templates = std::make_unique<engine::TemplateLibrary>(runtime().registry(), paths);
        // The buttons are placed under InGamePage, so they sit on a page that is part of the
        // running level.
        const auto made =
            templates->instantiate(engine().world(), "SceneControls", engine().world().find("InGamePage"));
        ASSERT_TRUE(made.ok()) << made.error->text();
        step();
    }
    std::unique_ptr<engine::TemplateLibrary> templates;
};

TEST_F(SceneControls, EveryBindingResolves) {
    // Checks the whole world, so a bad binding in the level scene itself fails here as well as one
    // in the template.
    const auto unknown = runtime().ui().commands().validateBindings(engine().world());
    for (const auto& binding : unknown)
        ADD_FAILURE() << binding.object << " binds unknown " << binding.command;
}

TEST_F(SceneControls, TappedTheyDoWhatTheyAreNamedFor) {
    ASSERT_TRUE(GM::gameActive);
    ASSERT_TRUE(tapObject("DeactivateGameBtn"));
    EXPECT_FALSE(GM::gameActive);
    ASSERT_TRUE(tapObject("ActivateGameBtn"));
    EXPECT_TRUE(GM::gameActive);

    ASSERT_TRUE(tapObject("RemoveKeysBtn"));
    // The fallback of -1 tells a stored 0 apart from a missing entry.
    EXPECT_EQ(store.getInt("_keysCollected", -1), 0);

    ASSERT_TRUE(tapObject("BonusLevelCompleteBtn"));
    EXPECT_TRUE(GM::isPause);
    // The pause is visible right after the tap, but the bonus page may need further frames, hence
    // the wait with a limit.
    ASSERT_TRUE(advanceUntil([] { return pageShown(game::GameManager::kBonusPage); }, 2));
}

}  // namespace
