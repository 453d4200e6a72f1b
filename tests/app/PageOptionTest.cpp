/*
 * Follows --page from the argument list to the page on screen. The first test calls parseOptions
 * directly, to see which texts count as a page number. The others run the game binary for a few
 * frames and search its output, since whether a page exists depends on the scene and is not known
 * from the number alone. Refusals are checked by their wording as well as by the exit status.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "AppOptions.h"
#include "state/LogText.h"
#include "support/ToolRun.h"

namespace {

using testing_support::runTool;

TEST(PageOption, TakesAWholePageNumberFromZero) {
    struct Case {
        std::vector<std::string> args;
        // Page 0 is a real page, so an absent flag has to be told apart from it by nullopt.
        std::optional<int> page;  // nullopt with an error: refused
        bool ok;
    };
    // "99999999999" is a whole number but lies above the int maximum of 2147483647, so it must be
    // refused and not wrapped into some other page.
    for (const Case& c : {
             Case{{"--scene", "Menu", "--page", "6"}, 6, true},
             Case{{"--page", "0"}, 0, true},
             Case{{"--scene", "Menu"}, std::nullopt, true},
             Case{{"--page"}, std::nullopt, false},
             Case{{"--page", "-1"}, std::nullopt, false},
             Case{{"--page", "two"}, std::nullopt, false},
             Case{{"--page", "2.5"}, std::nullopt, false},
             Case{{"--page", ""}, std::nullopt, false},
             Case{{"--page", "99999999999"}, std::nullopt, false},
         }) {
        // Several cases share their first argument, so the whole list is joined to tell them apart
        // in a failure.
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::string error;
        auto o = app::parseOptions(c.args, error);
        ASSERT_EQ(bool(o), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(o->page, c.page);
        } else {
            EXPECT_NE(error.find("--page"), std::string::npos) << error;
        }
    }
}

// The game binary itself, headless for a few frames, with its own data folder.
class PageRunTest : public ::testing::Test {
  protected:
    // A folder for each test, named by process id and test name, keeps tests running side by side
    // from sharing saves. Runs within one test do share it.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pinfish-page-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Adds the common flags after the case's own. Three frames are enough for the start-up lines
    // the tests look for, and the seed is the same in each run.
    testing_support::ToolRun run(std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--frames", "3", "--seed", "1", "--data-dir", dir.string()});
        return runTool("pinfish", args);
    }

    std::filesystem::path dir;
};

TEST_F(PageRunTest, OpensTheSceneOnTheAskedPage) {
    for (const auto& [scene, page] : std::vector<std::pair<std::string, std::string>>{
             {"Menu", "6"}, {"Menu", "3"}, {"MainGame_New", "4"}}) {
        SCOPED_TRACE(scene + " page " + page);
        const auto r = run({"--scene", scene, "--page", page});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Both lines must carry the number: the start index alone would not prove that the page
        // was shown.
        EXPECT_NE(r.err.find(game::LogText::startPageIndex + page), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(game::LogText::showPage + page), std::string::npos) << r.err;
    }
    const auto plain = run({"--scene", "Menu"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_NE(plain.err.find(game::LogText::startPageIndex + std::string("0")), std::string::npos)
        << "without --page the scene opens on 0";
}

TEST_F(PageRunTest, APageTheSceneDoesNotHaveStopsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Menu ends at page 6, which the test above opens, so 7 is the first number past the end. The
    // MainGame_New text stops before its last page number and so holds if pages are added, while
    // 40 stays out of range. "-2" is already refused as an argument, before any scene matters.
    for (const Case& c : {
             Case{{"--scene", "Menu", "--page", "7"}, game::LogText::pageOutOfRange(7, "Menu", 6)},
             Case{{"--scene", "MainGame_New", "--page", "40"},
                  "--page 40: the scene MainGame_New" + std::string(game::LogText::scenePagesUpTo)},
             Case{{"--scene", "Sandbox", "--page", "0"},
                  "--page 0: the scene Sandbox has no screen controller"},
             Case{{"--page", "-2"}, "--page takes a page number"},
         }) {
        SCOPED_TRACE(c.says);
        const auto r = run(c.args);
        EXPECT_NE(r.exitCode, 0);
        // Both streams are searched, so the test does not fix which one carries the reason.
        EXPECT_NE((r.err + r.out).find(c.says), std::string::npos) << r.err << r.out;
    }
}

}  // namespace
