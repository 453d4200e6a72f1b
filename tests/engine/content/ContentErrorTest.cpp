/*
 * Runs broken scenes, levels and templates through the loaders and checks both halves of a
 * refusal: the error says where the fault is, and the world stays empty. Each row of a table names
 * the content to load and what the error must say, and becomes a test of its own. Scenes go
 * through the scene manager and levels straight through the Tiled loader, and both hand their
 * error to expectNames. The last test covers templates that are instantiated directly at run time.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TiledLoader.h"

namespace content_test {
namespace {

struct BadFile {
    const char* name;
    const char* file;    // the file the error names
    const char* object;  // "" when the error is about the file itself
    // Compared exactly, and 0 in the rows where no object is at fault.
    std::int64_t id;
    const char* field;    // part of the field the error names
    const char* message;  // part of the message
};

// Lets GoogleTest print a row by its name in failure output, where it would otherwise dump the
// struct's bytes. It has to stay in the namespace of BadFile to be found.
std::ostream& operator<<(std::ostream& out, const BadFile& b) {
    return out << b.name;
}

// Object name and id must match exactly, while file, field and message need only contain the
// expected part. A row with an empty field accepts any field, because an empty text is found in
// every text.
void expectNames(const engine::ContentError& e, const BadFile& b) {
    const std::string text = e.text();
    EXPECT_NE(e.file.find(b.file), std::string::npos) << text;
    EXPECT_EQ(e.objectName, b.object) << text;
    EXPECT_EQ(e.objectId, b.id) << text;
    EXPECT_NE(e.field.find(b.field), std::string::npos) << text;
    EXPECT_NE(e.message.find(b.message), std::string::npos) << text;
    // The one-line form carries all of it.
    EXPECT_NE(text.find(b.file), std::string::npos) << text;
    EXPECT_NE(text.find(b.message), std::string::npos) << text;
    if (*b.object) {
        EXPECT_NE(text.find(std::string("\"") + b.object + "\""), std::string::npos) << text;
    }
}

class BadScene : public ContentFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadScene, IsRefusedWholeWithAnErrorNamingFileObjectAndField) {
    const BadFile& b = GetParam();
    auto& scenes = engine().addSystem<engine::SceneManager>(engine(), registry, badAssets());
    // The result is the error itself, so a true value means the load was refused.
    auto error = scenes.loadSceneNow(b.name);
    ASSERT_TRUE(error) << b.name << " loaded";
    expectNames(*error, b);
    // Nothing of the file was made, and no component was created.
    EXPECT_EQ(world().objectCount(), 0u);
    // Adds to the object count: a Probe that was made and then removed again would leave the world
    // empty but still be counted here.
    EXPECT_EQ(Probe::createdCount, 0);
    // A failed load must not become the active scene either.
    EXPECT_EQ(scenes.activeScene().name, "");
}

// The name serves both as the content to load and, through the lambda at the end, as the test's
// name. It therefore has to be unique in its table and made of characters GoogleTest allows in a
// test name.
INSTANTIATE_TEST_SUITE_P(
    Content, BadScene,
    ::testing::Values(
        BadFile{"Malformed", "Malformed.json", "", 0, "", "malformed JSON at line 3"},
        BadFile{"UnknownComponent", "UnknownComponent.json", "Pin", 3, "Pinn", "unknown component \"Pinn\""},
        BadFile{"UnknownField", "UnknownField.json", "Pin", 4, "Probe.sped", "has no field \"sped\""},
        BadFile{"WrongType", "WrongType.json", "Pin", 5, "Probe.count",
                "expected a whole number, got the text"},
        BadFile{"ListEntryWrongType", "ListEntryWrongType.json", "Pin", 6, "Probe.counts[1]",
                "expected a whole number, got the number 2.5"},
        BadFile{"DanglingRef", "DanglingRef.json", "Pin", 7, "Probe.target", "object id 99, which is not in"},
        BadFile{"WrongComponentRef", "WrongComponentRef.json", "Pin", 8, "Probe.peer", "which has no Probe"},
        BadFile{"MissingTemplate", "MissingTemplate.json", "Ghost", 9, "template",
                "missing template \"nothing/Here\""},
        BadFile{"MissingTemplateField", "MissingTemplateField.json", "Spawner", 10, "Probe.effect",
                "missing template \"NoSuchEffect\""},
        // A fault inside a template is named where it is: in the template file.
        BadFile{"BrokenTemplate", "templates/Broken.json", "BrokenRoot", 1, "Probe.flag",
                "expected true or false"},
        BadFile{"DuplicateId", "DuplicateId.json", "Second", 1, "id", "already used by \"First\""},
        BadFile{"KeepOnChild", "KeepOnChild.json", "Kid", 12, "keepAcrossScenes", "only root objects"},
        BadFile{"UnknownKey", "UnknownKey.json", "Typo", 13, "postion", "unknown key \"postion\""},
        BadFile{"TemplateCycle", "templates/Loop.json", "Again", 2, "template", "contains itself"},
        BadFile{"NotListed", "scenes.json", "", 0, "scenes", "not in the scene list"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class BadLevel : public ContentFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadLevel, IsRefusedWholeWithAnErrorNamingFileObjectAndField) {
    const BadFile& b = GetParam();
    engine::TemplateLibrary library(registry, badAssets());
    engine::TiledLoader loader(registry, library);
    auto result = loader.loadLevel(world(), b.name);
    ASSERT_FALSE(result.ok()) << b.name << " loaded";
    expectNames(*result.error, b);
    EXPECT_TRUE(result.roots.empty());
    EXPECT_EQ(world().objectCount(), 0u);
    EXPECT_EQ(Probe::createdCount, 0);
}

// Property faults are named the way a map author writes them: the component is given in the
// "class" field, list entries count from targets[0] without gaps, and a name that could mean
// several fields needs its component in front, as in Marker.speed.
INSTANTIATE_TEST_SUITE_P(
    Content, BadLevel,
    ::testing::Values(
        BadFile{"Malformed", "Malformed.tmj", "", 0, "", "malformed JSON at line 2"},
        BadFile{"UnknownClass", "UnknownClass.tmj", "Pin", 3, "class", "unknown component \"Pinn\""},
        BadFile{"UnknownField", "UnknownField.tmj", "Pin", 4, "sped", "unknown field \"sped\" in Probe"},
        BadFile{"WrongType", "WrongType.tmj", "Pin", 5, "count", "a Tiled string property does not fit"},
        BadFile{"DanglingRef", "DanglingRef.tmj", "Pin", 6, "Probe.target", "object id 42, which is not in"},
        BadFile{"Ambiguous", "Ambiguous.tmj", "Pin", 7, "speed", "write Marker.speed"},
        BadFile{"ListGap", "ListGap.tmj", "Pin", 8, "targets", "no entry targets[0]"},
        BadFile{"ColourAsString", "ColourAsString.tmj", "Pin", 9, "tint", "string property does not fit"},
        BadFile{"Missing", "Missing.tmj", "", 0, "", "no such file"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ContentFixture, ATemplateThatDoesNotLoadMakesNothingAtRunTime) {
    engine::TemplateLibrary library(registry, badAssets());
    auto result = library.instantiate(world(), "Broken");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error->text().find("Probe.flag"), std::string::npos);
    EXPECT_EQ(world().objectCount(), 0u);
    // check returns a true value when there is a fault, so this expects the template to be still
    // reported as broken after the failed attempt.
    EXPECT_TRUE(library.check("Broken"));

    // A path may not climb out of the templates folder.
    auto outside = library.instantiate(world(), "../assets/templates/Effect");
    ASSERT_FALSE(outside.ok());
    // The message shows that the path is refused for its form, not because no file was found.
    EXPECT_NE(outside.error->message.find("not a plain relative template path"), std::string::npos);
    EXPECT_EQ(world().objectCount(), 0u);
}

}  // namespace
}  // namespace content_test
