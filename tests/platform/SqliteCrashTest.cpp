#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

#include <sys/wait.h>
#include <unistd.h>

#include "StoreTestSupport.h"
#include "platform/desktop/SqliteStore.h"

namespace {

// The child writes values and, after each write returns, tells the parent its number. Whatever the
// parent was told must be in the file after a SIGKILL.
[[noreturn]] void writeAndReport(const std::filesystem::path& folder, int writeFd, int count) {
    engine::Log::setStderr(false);
    auto store = platform::SqliteStore::open(folder);
    if (!store) _exit(3);
    for (std::int32_t i = 1; i <= count; ++i) {
        store->setInt("counter", i);
        store->setString("item" + std::to_string(i), "value " + std::to_string(i));
        store->setFloat("last", static_cast<float>(i) / 4.0f);
        if (::write(writeFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    // Never let it finish on its own: the parent kills it.
    for (;;) ::pause();
}

TEST(SqliteStoreCrash, EveryAcknowledgedWriteSurvivesSigkill) {
    constexpr int kWrites = 400;
    const int killAfter[] = {1, 5, 17, 40, 90, 150};
    for (int round = 0; round < static_cast<int>(std::size(killAfter)); ++round) {
        SCOPED_TRACE("kill after ack " + std::to_string(killAfter[round]));
        storetest::ScratchFolder folder("crash");
        // Values from an earlier session must survive too.
        platform::SqliteStore::open(folder.path())->setString("earlier", "kept");

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeAndReport(folder.path(), fds[1], kWrites);
        }
        ::close(fds[1]);

        std::int32_t acked = 0;
        std::int32_t value = 0;
        while (acked < killAfter[round] && ::read(fds[0], &value, sizeof value) == sizeof value)
            acked = value;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Acknowledgements already in the pipe were sent before the kill.
        while (::read(fds[0], &value, sizeof value) == sizeof value) acked = value;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
        ASSERT_GE(acked, killAfter[round]);

        auto store = platform::SqliteStore::open(folder.path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getString("earlier"), "kept");
        int counter = store->getInt("counter", -1);
        EXPECT_GE(counter, acked);
        EXPECT_LE(counter, acked + 1);
        for (int i = 1; i <= acked; ++i) {
            ASSERT_EQ(store->getString("item" + std::to_string(i)), "value " + std::to_string(i)) << i;
        }
        EXPECT_GE(store->getFloat("last"), static_cast<float>(acked) / 4.0f);
    }
}

}  // namespace
