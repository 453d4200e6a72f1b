// A saved game that cannot be written now (a full disk, a folder the game may not write) is read
// and left exactly as it is: its progress is there again once space or rights return.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "StoreTestSupport.h"
#include "platform/desktop/SqliteStore.h"
#include "support/LogLines.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using platform::SqliteStore;
using storetest::filesStartingWith;
using LogCapture = testing_support::LogLines;
using storetest::readBytes;
using storetest::ScratchFolder;

namespace {

// What the child found; 0 when the store behaved.
enum ChildResult { kFine = 0, kNoStore, kWrongValue, kWritable, kNotTold, kRefusedNotReported };

// Runs CHECK in a child process after PREPARE has limited it, so the limits never reach this one.
int inChild(const std::function<void()>& prepare, const std::function<int()>& check) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        prepare();
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// The child's view of a store that holds progress 12 and may not be written.
int openAndPlay(const fs::path& folder) {
    LogCapture log;
    auto store = SqliteStore::open(folder);
    if (!store) return kNoStore;
    if (store->getInt("progress") != 12 || store->getString("fish") != "clown") return kWrongValue;
    if (!store->readOnly()) return kWritable;
    if (!log.has(LogLevel::Error, "will not be kept")) return kNotTold;
    // The run goes on in memory, and the store says the write did not reach the file.
    store->setInt("progress", 13);
    if (store->getInt("progress") != 13 || store->lastWriteKept()) return kRefusedNotReported;
    return kFine;
}

struct Limit {
    const char* name;
    std::function<void(const fs::path& folder)> apply;  // runs in the child
};

class UnwritableStore : public ::testing::TestWithParam<Limit> {};

TEST_P(UnwritableStore, ItsProgressIsReadAndTheFileStaysUntouched) {
    ScratchFolder folder("sqlite-unwritable");
    {
        auto store = SqliteStore::open(folder.path());
        store->setInt("progress", 12);
        store->setString("fish", "clown");
    }
    const fs::path file = folder / SqliteStore::kFileName;
    const std::string before = readBytes(file);

    const int result =
        inChild([&] { GetParam().apply(folder.path()); }, [&] { return openAndPlay(folder.path()); });
    EXPECT_EQ(result, kFine);
    fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_TRUE(readBytes(file) == before) << "the saved file was changed";
    EXPECT_TRUE(filesStartingWith(folder.path(), "prefs.sqlite.corrupt-").empty()) << "nothing was set aside";
    // Once space returns the progress is still there, and writable again.
    auto again = SqliteStore::open(folder.path());
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->readOnly());
    EXPECT_EQ(again->getInt("progress"), 12);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, UnwritableStore,
    ::testing::Values(
        // No file may grow: the side files (the write-ahead log, the 32 KiB shared index) cannot be
        // made, as on a disk with a few KiB left.
        Limit{"diskFull",
              [](const fs::path& folder) {
                  std::signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{static_cast<rlim_t>(fs::file_size(folder / SqliteStore::kFileName)),
                                     RLIM_INFINITY};
                  ::setrlimit(RLIMIT_FSIZE, &limit);
              }},
        // A folder and a file the player's account may read but not write. Tests run as root in CI,
        // where rights do not apply: the child then becomes an ordinary user.
        Limit{"readOnlyFolder",
              [](const fs::path& folder) {
                  fs::permissions(folder,
                                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                  fs::perm_options::remove);
                  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                      ::_exit(kNoStore + 50);
              }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
