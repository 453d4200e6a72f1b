// Damaged settings files, met the way a maintainer and a player meet them: the validator names the
// file, the field and what was expected; the game refuses to start on settings that would change
// the game it plays (physics), and runs on the built-in values of an optional service's settings,
// saying so once.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentPaths.h"
#include "engine/core/LogText.h"
#include "state/LogText.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runTool;
using testing_support::ToolRun;

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of `text` that hold `part`.
std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

// The shipped assets with their settings files copied and everything else linked, so a case can
// damage one settings file without copying all the content.
class BadSettingsFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pinfish-badsettings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        assets_ = root_ / "assets";
        const fs::path shipped = engine::ContentPaths::bundled().root;
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            if (name == "settings" || name == "remote") continue;
            fs::create_directories(assets_);
            fs::create_symlink(fs::absolute(entry.path()), assets_ / name);
        }
        // The game reads remote files only inside the real remote folder, so it is copied too.
        for (const char* copied : {"settings", "remote"})
            fs::copy(shipped / copied, assets_ / copied, fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Replaces `from` in the copied file with `to`.
    void damage(const std::string& file, const std::string& from, const std::string& to) {
        const fs::path path = assets_ / file;
        std::string text = textOf(path);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << file;
        writeText(path, text.replace(at, from.size(), to));
    }
    void restore(const std::string& file) {
        fs::copy_file(engine::ContentPaths::bundled().root / file, assets_ / file,
                      fs::copy_options::overwrite_existing);
    }

    ToolRun validate() { return runTool("pinfish-validate", {"--assets", assets_.string()}); }
    ToolRun play(const std::string& name) {
        const fs::path data = root_ / ("data-" + name);
        setenv("PINFISH_ASSETS", assets_.c_str(), 1);
        ToolRun run = runTool("pinfish", {"--headless", "--frames", "90", "--data-dir", data.string()});
        unsetenv("PINFISH_ASSETS");
        return run;
    }

    fs::path root_, assets_;
};

struct Damage {
    const char* file;
    const char* from;
    const char* to;
    const char* field;     // the field the fault names
    const char* expected;  // what the reader expected there
};

// One wrong value in each settings file the game reads.
const Damage kDamages[] = {
    {"settings/physics.json", "\"velocityIterations\": 8", "\"velocityIterations\": \"8\"",
     "field \"velocityIterations\"", "expected a whole number"},
    {"settings/physics.json", "\"Water\": 9", "\"Water\": 40", "field \"layers.Water\"", "expected"},
    {"settings/links.json", "\"storePagePrefix\": \"https://play.google.com/store/apps/details?id=\"",
     "\"storePagePrefix\": 7", "field \"storePagePrefix\"", "expected a text, got the number 7"},
    {"settings/services.json", "\"desktopSignInSucceeds\": true", "\"desktopSignInSucceeds\": \"yes\"",
     "field \"desktopSignInSucceeds\"", "expected true or false, got the text \"yes\""},
    {"settings/test-ads.json", "\"seed\": 7", "\"seed\": -7", "field \"seed\"",
     "expected a whole number from 0"},
    {"remote/settings.json", "\"gameName\": \"Pinfish\"", "\"gameName\": 3", "field \"gameName\"",
     "expected a text, got the number 3"},
    {"remote/settings.json", "\"gameCategory\"", "\"gameCategorie\"", "field \"gameCategorie\"",
     "unknown key \"gameCategorie\""},
};

TEST_F(BadSettingsFiles, TheValidatorNamesTheFileTheFieldAndWhatWasExpected) {
    const ToolRun good = validate();
    ASSERT_EQ(good.exitCode, 0) << good.err;
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(std::string(d.file) + ": " + d.to);
        damage(d.file, d.from, d.to);
        const ToolRun run = validate();
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const auto lines = linesWith(run.err, d.file);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find(d.field), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(d.expected), std::string::npos) << lines[0];
        EXPECT_TRUE(run.out.empty()) << run.out;
        restore(d.file);
    }
}

TEST_F(BadSettingsFiles, TheValidatorRefusesAMissingPhysicsFileAndAFileNoReaderKnows) {
    const struct {
        const char* what;
        std::function<void(const fs::path& settings)> change;
        const char* named;
        const char* fault;
    } cases[] = {
        {"physics.json missing", [](const fs::path& s) { fs::remove(s / "physics.json"); },
         "settings/physics.json", "no such file"},
        {"a misspelt name", [](const fs::path& s) { fs::rename(s / "links.json", s / "link.json"); },
         "settings/link.json", "links.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(assets_ / "settings");
        const ToolRun run = validate();
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const auto lines = linesWith(run.err, c.named);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find(c.fault), std::string::npos) << lines[0];
        fs::remove_all(assets_ / "settings");
        fs::copy(engine::ContentPaths::bundled().root / "settings", assets_ / "settings");
    }
}

// Physics settings that do not read would give a game with other collisions (water through the
// level's walls): the start stops, naming the file and the field, before any scene opens.
TEST_F(BadSettingsFiles, BrokenPhysicsSettingsStopTheStart) {
    for (const Damage& d : kDamages) {
        if (std::string(d.file) != "settings/physics.json") continue;
        SCOPED_TRACE(d.to);
        damage(d.file, d.from, d.to);
        const ToolRun run = play("physics");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const auto lines = linesWith(run.err, game::LogText::cannotStart);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find(d.file), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(d.field), std::string::npos) << lines[0];
        EXPECT_EQ(run.err.find(engine::LogText::sceneLoaded("Launch")), std::string::npos)
            << "no scene opens";
        restore(d.file);
    }
}

// An optional service's settings that do not read cost that service only: the game plays on its
// built-in values and says so in one line naming the file and the field.
TEST_F(BadSettingsFiles, BrokenServiceSettingsAreSaidOnceAndTheGamePlaysOn) {
    for (const Damage& d : kDamages) {
        if (std::string(d.file) == "settings/physics.json") continue;
        SCOPED_TRACE(std::string(d.file) + ": " + d.to);
        damage(d.file, d.from, d.to);
        const ToolRun run = play(fs::path(d.file).stem().string());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(game::LogText::pinfishStopped(90)), std::string::npos) << run.err;
        const auto lines = linesWith(run.err, d.file);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0].rfind("[error] ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(d.field), std::string::npos) << lines[0];
        restore(d.file);
    }
}

}  // namespace
