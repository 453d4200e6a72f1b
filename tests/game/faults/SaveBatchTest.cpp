// Writes that must never be seen apart: a batch of the file store survives a SIGKILL whole or not
// at all, and a level's coins go into one batch with the progress past the level, so a crash on
// the level-complete page never replays the level to pay its coins again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "levelplay/GameManager.h"
#include "platform/MemoryStore.h"
#include "platform/desktop/SqliteStore.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/GameSceneFixture.h"

namespace {

namespace fs = std::filesystem;

// commitBeforeKill picks where the child stops, and is also the expected answer to whether the
// batch's keys exist after reopening.
struct KillCase {
    const char* name;
    bool commitBeforeKill;
};

TEST(SaveBatchTest, ABatchKilledBeforeItsCommitLeavesNoneOfItsWrites) {
    const KillCase cases[] = {{"killed inside the batch", false}, {"killed after the commit", true}};
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The process id keeps parallel test runs apart. Both cases use the same path, so it is
        // emptied before each one.
        const fs::path dir = fs::temp_directory_path() / ("pinfish-batch-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // The child leaves only through _exit or the kill, so it never returns into the test
        // runner it was copied from.
        const pid_t pid = ::fork();
        if (pid == 0) {
            auto store = platform::SqliteStore::open(dir);
            if (!store) ::_exit(3);
            store->setInt("before", 1);
            store->beginBatch();
            store->setInt("coins", 100);
            store->setInt("progress", 5);
            if (c.commitBeforeKill) store->commitBatch();
            // Reads see the batch's writes at once, before any commit.
            const char ok = store->getInt("progress") == 5 ? 'y' : 'n';
            // This byte tells the parent that the writes above are done. The child then sleeps, so
            // the kill lands at a known point and not at a random one.
            if (::write(ready[1], &ok, 1) != 1) ::_exit(4);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char ok = 0;
        // Blocks until the child reports. The parent has closed its own write end, so a child that
        // exits early gives end of file and a count of 0 here, not a hang.
        ASSERT_EQ(::read(ready[0], &ok, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(ok, 'y');
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that ended by its own _exit would fail here, so the checks below always follow a
        // real kill.
        ASSERT_TRUE(WIFSIGNALED(status));

        auto reopened = platform::SqliteStore::open(dir);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->getInt("before", -1), 1) << "a write acknowledged before the batch stays";
        EXPECT_EQ(reopened->hasKey("coins"), c.commitBeforeKill);
        EXPECT_EQ(reopened->hasKey("progress"), c.commitBeforeKill);
        // Closes the store before its folder is deleted.
        reopened.reset();
        fs::remove_all(dir);
    }
}

// The memory store, recording for each write the batch it went in (0: none).
class BatchRecorder : public platform::MemoryStore {
  public:
    struct Write {
        std::string key;
        int batch;
    };
    std::vector<Write> writes;

    void setInt(std::string_view key, int value) override {
        // Records the number of the open batch, or 0 when depth_ shows none is open.
        writes.push_back({std::string(key), depth_ ? serial_ : 0});
        MemoryStore::setInt(key, value);
    }
    void beginBatch() override {
        // Only the outermost begin takes a new number. Begin, begin, write, commit, write, commit
        // puts both writes in batch 1, and the next begin opens batch 2.
        if (depth_++ == 0) ++serial_;
    }
    void commitBatch() override { --depth_; }
    // Searches from the end, so the latest write of the key counts: -1 means never written, 0
    // written outside a batch.
    int batchOf(std::string_view key) const {
        for (auto it = writes.rbegin(); it != writes.rend(); ++it)
            if (it->key == key) return it->batch;
        return -1;
    }
    int count(std::string_view key) const {
        int n = 0;
        for (const auto& w : writes) n += w.key == key;
        return n;
    }

  private:
    int depth_ = 0, serial_ = 0;
};

class LevelCompleteSaves : public testing_support::GameSceneFixture {
  protected:
    // Declared before saves, which hands out its address, so it is built first and destroyed last.
    BatchRecorder recorder;
    app::InstalledServices saves{[this](app::Services& s) { s.store = &recorder; }};
};

TEST_F(LevelCompleteSaves, TheCoinsAndTheProgressPastTheLevelAreOneBatchAndNextDoesNotRaiseItAgain) {
    game::Prefs::set(game::SavedKeys::challengesDone, 3);
    loadScene("MainGame_New");
    advanceSeconds(1.2);
    ASSERT_EQ(game::LevelProgress::currentLevel, 3);
    ASSERT_NE(game::GameManager::instance(), nullptr);
    game::GameManager::instance()->LevelComplete();
    advanceSeconds(10.0);  // the key flight, the page and its coins
    const std::string coins{game::SavedKeys::totalCoins.name};
    const std::string progress{game::SavedKeys::challengesDone.name};
    ASSERT_GT(recorder.count(coins), 0) << "the level's coins were not paid";
    // Must be above 0, since two writes outside any batch would also compare equal in the next
    // check.
    EXPECT_GT(recorder.batchOf(coins), 0) << "the coins are saved outside a batch";
    EXPECT_EQ(recorder.batchOf(progress), recorder.batchOf(coins)) << "coins and progress saved apart";
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::challengesDone), 4);

    ASSERT_TRUE(tapObject("NextBtn"));
    advanceSeconds(1.0);
    EXPECT_EQ(game::LevelProgress::currentLevel, 4) << "next still moves on";
    // The win took the saved value from 3 to 4; a second raise on the tap would leave 5.
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::challengesDone), 4) << "next raised the progress twice";
}

}  // namespace
