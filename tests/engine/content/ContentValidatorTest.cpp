/*
 * Tests the content validator, first in process and then as the pinfish-validate program. The
 * in-process tests point a ContentValidator at the good or the bad assets, may add checks as
 * callbacks that look at the world after a load, and read the counts and the first error from the
 * report. The last test runs the program on small asset folders of its own and compares exit code
 * and output.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include "support/ToolRun.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ContentTestSupport.h"
#include "engine/content/ContentValidator.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;

class Validator : public ContentFixture {};

TEST_F(Validator, LoadsEverySceneTemplateAndLevelAndLeavesTheWorldEmpty) {
    engine::ContentValidator validator(engine(), registry, goodAssets());
    std::vector<std::string> seen;
    // Gathers the root names after each load the check runs on, so a name's count in seen tells in
    // how many of those loads such a root was present.
    validator.addCheck("probe", [&](engine::Engine& e) -> std::optional<std::string> {
        for (auto* root : e.world().roots()) seen.push_back(root->name());
        return std::nullopt;
    });
    auto report = validator.run();
    ASSERT_TRUE(report.ok()) << report.error->text();
    EXPECT_EQ(report.scenes, 2u);
    EXPECT_EQ(report.templates, 3u);
    EXPECT_EQ(report.levels, 1u);
    EXPECT_GT(report.objects, 20u);
    // rfind from position 0 can match only at the start, which makes this a prefix test: the rest
    // of the summary is left open.
    EXPECT_EQ(report.summary().rfind("content ok: 2 scenes, 3 templates, 1 levels", 0), 0u)
        << report.summary();
    // Scenes follow each other as in play: the kept Manager is still there for Second, Root is not.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Other"), seen.end());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Manager"), 2);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Root"), 1);
    // Manager outlives scene changes, so zero objects means that the validator removes kept
    // objects as well.
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(Validator, StopsAtTheFirstFaultInFileOrder) {
    engine::ContentValidator validator(engine(), registry, badAssets());
    auto report = validator.run();
    ASSERT_FALSE(report.ok());
    // Good loads; Malformed is next in the build order.
    EXPECT_NE(report.error->file.find("scenes/Malformed.json"), std::string::npos) << report.error->text();
    // Only Good is counted; a scene that fails to load does not add to the number.
    EXPECT_EQ(report.scenes, 1u);
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(Validator, ChecksRunOnlyAfterTheLoadsTheyAreFor) {
    engine::ContentValidator validator(engine(), registry, goodAssets());
    std::vector<std::string> sceneRoots, otherRoots;
    validator.addCheck(
        "scenes only",
        [&](engine::Engine& e) -> std::optional<std::string> {
            for (auto* root : e.world().roots()) sceneRoots.push_back(root->name());
            return std::nullopt;
        },
        engine::ContentValidator::Scenes);
    // The last argument is a mask of load kinds, so one check can cover two of them.
    validator.addCheck(
        "the rest",
        [&](engine::Engine& e) -> std::optional<std::string> {
            for (auto* root : e.world().roots()) otherRoots.push_back(root->name());
            return std::nullopt;
        },
        engine::ContentValidator::Templates | engine::ContentValidator::Levels);
    ASSERT_TRUE(validator.run().ok());
    EXPECT_EQ(std::count(sceneRoots.begin(), sceneRoots.end(), "Tiny"), 0);
    // Four names for three templates and one level: each load shows a single root, and nothing of
    // the scenes, not even the kept Manager, is still in the world by then. The comparison is
    // exact, so the order of the loads counts too.
    EXPECT_EQ(otherRoots, (std::vector<std::string>{"Effect", "Tuned", "Pin", "Tiny"}));
}

TEST_F(Validator, AFailingCheckNamesTheFileItRanOn) {
    engine::ContentValidator validator(engine(), registry, goodAssets());
    // Returned text is a fault and nullopt a pass. The report puts the check's name and a colon in
    // front of the text. Start has no object called Other, so the check passes there and fails on
    // Second.
    validator.addCheck("buttons", [](engine::Engine& e) -> std::optional<std::string> {
        for (auto* o : e.world().objects())
            if (o->name() == "Other") return "unknown command \"Play\"";
        return std::nullopt;
    });
    auto report = validator.run();
    ASSERT_FALSE(report.ok());
    EXPECT_NE(report.error->file.find("scenes/Second.json"), std::string::npos);
    EXPECT_EQ(report.error->message, "buttons: unknown command \"Play\"");
    // Second had loaded before its check failed, so it is counted beside Start.
    EXPECT_EQ(report.scenes, 2u);
}

testing_support::ToolRun runValidator(const fs::path& assets) {
    return testing_support::runTool("pinfish-validate", {"--assets", assets.string()});
}

TEST(ValidatorTool, ExitsZeroWithASummaryOrNonZeroWithTheFault) {
    const testing_support::ToolRun good = runValidator(dataDir() / "validator" / "good");
    EXPECT_EQ(good.exitCode, 0) << good.err;
    // Compares all of standard output, final newline included, so one extra printed line would
    // fail here.
    EXPECT_EQ(good.out, "content ok: 1 scenes, 1 templates, 1 levels, 9 objects\n");

    const testing_support::ToolRun bad = runValidator(dataDir() / "validator" / "bad");
    EXPECT_EQ(bad.exitCode, 1);
    // Looks for file, object, field and value one by one, which leaves the wording between them
    // free to change.
    EXPECT_NE(bad.err.find("bad/scenes/Main.json"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("\"Marker\" (id 1)"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("MapShape.kind"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("\"Square\" is not one of"), std::string::npos) << bad.err;
    // The fault goes to standard error alone, so a caller that reads standard output gets no half
    // summary.
    EXPECT_TRUE(bad.out.empty());

    // A button bound to a command nothing registers.
    const testing_support::ToolRun commands = runValidator(dataDir() / "validator" / "commands");
    EXPECT_EQ(commands.exitCode, 1);
    EXPECT_NE(commands.err.find("commands/scenes/Menu.json"), std::string::npos) << commands.err;
    // The button is named by its path in the hierarchy, which tells it from others of the same
    // name.
    EXPECT_NE(commands.err.find("Canvas/Play binds \"NoSuchCommand\""), std::string::npos) << commands.err;
}

}  // namespace
}  // namespace content_test
