// --log-saves acknowledges only what reached the file: the kill tests count those lines as on disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

#include "SaveLog.h"
#include "platform/MemoryStore.h"
#include "platform/StoreTestSupport.h"
#include "platform/desktop/SqliteStore.h"

namespace {

// The lines a SaveLog wrote into a pipe.
std::vector<std::string> linesFrom(int fd) {
    std::string text;
    char buffer[4096];
    // The read end is non-blocking, so the loop stops on 0 once the pipe is drained and its write
    // end closed, and on -1 rather than hanging if a writer still held it open.
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(n));
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// `kept` says whether the store can write, and so which acknowledgement the log must give.
struct StoreCase {
    const char* name;
    bool kept;
};

class SaveLogAcknowledges : public ::testing::TestWithParam<StoreCase> {};

TEST_P(SaveLogAcknowledges, OnlyWritesThatReachedTheFile) {
    storetest::ScratchFolder dir("savelog");
    // The temporary store is gone at the end of this statement; it leaves a file for the read-only
    // open to find and a key for `deleteKey` to remove.
    platform::SqliteStore::open(dir.path())->setInt("seed", 1);
    std::string error;
    std::unique_ptr<platform::KeyValueStore> store;
    if (GetParam().kept)
        store = platform::SqliteStore::open(dir.path());
    else
        store = platform::SqliteStore::openReadOnly(dir.path() / platform::SqliteStore::kFileName, error);
    ASSERT_NE(store, nullptr) << error;

    // Nothing reads until the log is destroyed, so what it writes has to fit in the pipe's buffer;
    // a much longer run of saves would block here.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    {
        app::SaveLog log(*store, fds[1]);
        log.setInt("coins", 5);
        log.deleteKey("seed");
        log.beginBatch();
        log.setInt("progress", 2);
        log.setString("fish", "clown");
        log.commitBatch();
    }
    ::close(fds[1]);
    const auto lines = linesFrom(fds[0]);
    ::close(fds[0]);

    const std::string done = GetParam().kept ? "saved" : "refused";
    // Outside a batch each request is followed by its own answer. Inside one the two saves get
    // none, and the commit answers for both with `saved-batch` or `refused-batch`.
    const std::vector<std::string> expected = {
        "save coins int 5",
        GetParam().kept ? "saved coins" : "refused coins",
        "delete seed",
        GetParam().kept ? "deleted seed" : "refused seed",
        "batch",
        "save progress int 2",
        "save fish string clown",
        done + "-batch",
    };
    EXPECT_EQ(lines, expected);
}

// The case name becomes the end of the test's name, so it must be unique and hold no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(Stores, SaveLogAcknowledges,
                         ::testing::Values(StoreCase{"writable", true}, StoreCase{"readOnly", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
