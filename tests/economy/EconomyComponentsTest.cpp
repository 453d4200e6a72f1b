/*
 * Checks that scene JSON reaches component fields through the registry and the scene loader. A
 * test passes a scene string to load, which writes it to a scratch file, prepares it and
 * instantiates it into the fixture's world if preparing succeeded. Two tests use good scenes and
 * look at what the created components hold. The other two give one bad field and expect an error
 * naming it and a world with no objects. The component types are registered in SetUp, before a
 * scene can name them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "economy/Settings.h"
#include "economy/register/EconomyComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/register/EngineComponents.h"
#include "engine/ui/Animator.h"
#include "feedback/register/FeedbackComponents.h"
#include "state/SavedKeys.h"
#include "support/SoundTestSupport.h"

namespace economy_test {
namespace {

using game::SoundManager;

// Scenes written to a scratch folder and loaded through the real loader and registry.
class EconomyComponentsTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // The process id keeps test processes that run side by side out of one another's files.
        // Tests within one process get the same path, so TearDown removes the folder.
        dir = std::filesystem::temp_directory_path() / ("pinfish-economy-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        engine::registerEngineComponents(registry);
        game::registerFeedbackComponents(registry);
        game::registerEconomyComponents(registry);
        // The switches' class, should the engine's registration not carry it.
        if (!registry.find("Animator")) registry.add<engine::Animator>("Animator");
        // The content root is the scratch folder, so shipped content plays no part. The library
        // must exist before the next line, which dereferences it for the loader.
        templates = std::make_unique<engine::TemplateLibrary>(registry, engine::ContentPaths{dir});
        loader = std::make_unique<engine::SceneLoader>(registry, *templates);
    }
    void TearDown() override {
        SoundFixture::TearDown();
        std::filesystem::remove_all(dir);
    }

    // Returns the prepared scene even when it failed, so a test can read its error. A second call
    // in one test would overwrite the same Test.json.
    engine::SceneLoader::Prepared load(const std::string& json) {
        const auto file = dir / "scenes" / "Test.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before prepareFile reads it.
        std::ofstream(file) << json;
        auto prepared = loader->prepareFile(file, "Test");
        if (prepared.ok()) loader->instantiate(world(), prepared);
        return prepared;
    }

    std::filesystem::path dir;
    engine::ComponentRegistry registry;
    // Members are destroyed in reverse order: the loader goes before the library and the registry
    // it was built from.
    std::unique_ptr<engine::TemplateLibrary> templates;
    std::unique_ptr<engine::SceneLoader> loader;
};

TEST_F(EconomyComponentsTest, SceneSetsTheSoundPlayersFieldsBeforeItIsCreated) {
    auto scene = load(R"({"objects": [{"id": 1, "name": "Sound", "components": [{"type": "SoundManager",
        "fields": {"PlayMusicLoop": false, "bgMusicDelay": 0.25, "bg_music_clip": ["music/music2.wav"],
                   "source2clips": ["sounds/coin.wav"], "musicSourceCount": 2, "hasSource1": false}}]}]})");
    ASSERT_TRUE(scene.ok()) << scene.error->text();
    SoundManager* sm = SoundManager::instance();
    ASSERT_NE(sm, nullptr);
    // The count of 2 and the null source1 come from musicSourceCount and hasSource1. They can hold
    // only if the fields were set before the sources were made.
    ASSERT_EQ(sm->musicSources.size(), 2u);
    EXPECT_EQ(sm->source1, nullptr);
    engine::AudioSource& music = *sm->musicSources[0];
    EXPECT_TRUE(music.isPending()) << "start-up music waits for bgMusicDelay";
    EXPECT_FALSE(music.loop());
    EXPECT_EQ(clipName(&music), "music2.wav");
    // The scene's list has one clip, so index 0 must be coin.wav.
    sm->PlaySource2Clip(0, 0);
    EXPECT_EQ(clipName(sm->source2.get()), "coin.wav");
}

TEST_F(EconomyComponentsTest, BadSoundPlayerFieldIsAContentErrorAndMakesNothing) {
    // source3clips gets a bare string here, where the scene above gives source2clips a list.
    auto scene = load(R"({"objects": [{"id": 1, "name": "Sound", "components": [{"type": "SoundManager",
        "fields": {"source3clips": "sounds/pin.wav"}}]}]})");
    ASSERT_FALSE(scene.ok());
    EXPECT_EQ(scene.error->field, "SoundManager.source3clips");
    // load skips instantiate after an error, so these two checks show that preparing alone creates
    // nothing.
    EXPECT_EQ(SoundManager::instance(), nullptr);
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(EconomyComponentsTest, SettingsPageFindsItsSwitchesByReference) {
    game::Prefs::set(game::SavedKeys::vibration, false);
    // The numbers are object ids: soundBtn 2 means the child with id 2. The fields come before
    // those children in the text, so a reference may point forward.
    auto scene = load(R"({"objects": [{"id": 1, "name": "SettingsPage",
        "components": [{"type": "Settings", "fields": {"soundBtn": 2, "musicBtn": 3, "vibrationBtn": 4}}],
        "children": [{"id": 2, "name": "Sound", "components": [{"type": "Animator"}]},
                     {"id": 3, "name": "Music", "components": [{"type": "Animator"}]},
                     {"id": 4, "name": "Vibration", "components": [{"type": "Animator"}]}]}]})");
    ASSERT_TRUE(scene.ok()) << scene.error->text();
    auto* page = world().find("SettingsPage")->getComponent<game::Settings>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->soundBtn && page->musicBtn && page->vibrationBtn);
    // Non-null references could still be swapped, so the names are compared too: id 4 is
    // Vibration, id 3 is Music.
    EXPECT_EQ(page->vibrationBtn->gameObject().name(), "Vibration");
    EXPECT_EQ(page->musicBtn->gameObject().name(), "Music");
}

TEST_F(EconomyComponentsTest, SettingsReferenceToAnObjectWithoutAnAnimatorIsAContentError) {
    // Id 2 exists but has no components, so the failure is about the missing Animator and not
    // about an unknown id.
    auto scene = load(R"({"objects": [{"id": 1, "name": "SettingsPage",
        "components": [{"type": "Settings", "fields": {"musicBtn": 2}}],
        "children": [{"id": 2, "name": "Music"}]}]})");
    ASSERT_FALSE(scene.ok());
    EXPECT_NE(scene.error->text().find("musicBtn"), std::string::npos) << scene.error->text();
    EXPECT_EQ(world().objectCount(), 0u);
}

}  // namespace
}  // namespace economy_test
