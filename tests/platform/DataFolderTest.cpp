/*
 * Checks how DataFolder::resolve chooses the folder for saves, creates it and brings up a save
 * from a nested folder. An explicit path is used as given; without one the choice follows
 * environment variables, which EnvVar changes for one test and then puts back. The tests work
 * inside a ScratchFolder declared before any EnvVar, so the variables are restored before the
 * scratch object is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "StoreTestSupport.h"
#include "platform/DataFolder.h"
#include "platform/LogText.h"
#include "support/LogLines.h"

namespace fs = std::filesystem;

namespace {

// Sets or unsets an environment variable for the test's lifetime.
class EnvVar {
  public:
    // A null value unsets the variable. The old value is copied first, because the pointer from
    // getenv may not survive the setenv or unsetenv that follows.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a later change.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    // Empty means the variable was not set before, which differs from being set to an empty
    // string.
    std::optional<std::string> old_;
};

TEST(DataFolder, ExplicitFolderIsCreatedAndUsed) {
    storetest::ScratchFolder scratch("datafolder");
    // None of the three levels exists yet, so resolve has to create the parents too.
    fs::path wanted = scratch / "deep/er/saves";
    EXPECT_EQ(platform::DataFolder::resolve(wanted), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
}

TEST(DataFolder, DefaultIsTheUsersDataFolderForTheGame) {
    storetest::ScratchFolder scratch("datafolder-xdg");
    EnvVar xdg("XDG_DATA_HOME", scratch.path().c_str());
    fs::path folder = platform::DataFolder::resolve();
    EXPECT_EQ(folder, scratch / "pinfish");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(DataFolder, AnEarlierBuildsSaveMovesUpOnceWithWhatLiesBesideIt) {
    storetest::ScratchFolder scratch("datafolder-earlier");
    EnvVar xdg("XDG_DATA_HOME", scratch.path().c_str());
    // The earlier save lies one level too deep, in a pinfish folder inside the game's own.
    const fs::path earlier = scratch / "pinfish/pinfish";
    fs::create_directories(earlier / "housead-pictures");
    storetest::writeBytes(earlier / "prefs.sqlite", "the save");
    storetest::writeBytes(earlier / "pinfish.log", "the log");
    testing_support::LogLines log;
    const fs::path folder = platform::DataFolder::resolve();
    EXPECT_EQ(storetest::readBytes(folder / "prefs.sqlite"), "the save");
    EXPECT_EQ(storetest::readBytes(folder / "pinfish.log"), "the log");
    EXPECT_TRUE(fs::is_directory(folder / "housead-pictures"));
    // The nested folder itself must go as well, not just its contents.
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "moved the saved game")) << log.all();

    // A save in the one folder is never overwritten by an older one found later.
    fs::create_directories(earlier);
    storetest::writeBytes(earlier / "prefs.sqlite", "an older save");
    // Both places hold a save now; resolve must leave each where it is.
    platform::DataFolder::resolve();
    EXPECT_EQ(storetest::readBytes(folder / "prefs.sqlite"), "the save");
    EXPECT_EQ(storetest::readBytes(earlier / "prefs.sqlite"), "an older save");
}

TEST(DataFolder, WithoutAHomeFallsBackToTheTempFolder) {
    storetest::ScratchFolder scratch("datafolder-nohome");
    // With neither variable set there is no user folder to derive, and TMPDIR leads the fallback
    // into the scratch folder.
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", nullptr);
    EnvVar tmp("TMPDIR", scratch.path().c_str());
    testing_support::LogLines log;
    fs::path folder = platform::DataFolder::resolve();
    EXPECT_EQ(folder, scratch / "pinfish");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(DataFolder, UncreatableFolderIsLoggedNotFatal) {
    storetest::ScratchFolder scratch("datafolder-bad");
    // A regular file stands where a parent folder is needed, so creation must fail. The requested
    // path still comes back, along with a logged error.
    storetest::writeBytes(scratch / "file", "x");
    testing_support::LogLines log;
    EXPECT_EQ(platform::DataFolder::resolve(scratch / "file/sub"), scratch / "file/sub");
    EXPECT_TRUE(log.has(engine::LogLevel::Error, platform::LogText::cannotCreateDataFolder)) << log.all();
}

}  // namespace
