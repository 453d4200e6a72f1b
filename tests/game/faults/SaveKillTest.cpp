// The game binary plays by itself (--autoplay) and reports every saved write (--log-saves); it is
// killed with SIGKILL at seeded random moments. After each kill the saved state must reopen, hold
// every write acknowledged before the kill, and stay consistent: no level's coins paid twice, no
// key count above 3, progress ("challangesDone") never going back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SaveLog.h"
#include "platform/desktop/SqliteStore.h"
#include "state/LogText.h"
#include "state/SavedKeys.h"
#include "support/Sanitized.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using testing_support::kSanitized;

// The sanitizer build runs the game several times slower: fewer, shorter runs.
constexpr int kInstalls = kSanitized ? 2 : 3;
constexpr int kRunsPerInstall = kSanitized ? 4 : 10;
constexpr int kMaxAcksBeforeKill = kSanitized ? 15 : 30;

// The game as a child process with its stdout on a pipe, read line by line.
class Child {
  public:
    explicit Child(const std::vector<std::string>& args) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<std::string> argv{(testing_support::binDir() / "pinfish").string()};
            argv.insert(argv.end(), args.begin(), args.end());
            std::vector<char*> cargv;
            for (auto& a : argv) cargv.push_back(a.data());
            cargv.push_back(nullptr);
            ::execv(cargv[0], cargv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        fd_ = out[0];
    }
    ~Child() {
        kill();
        if (fd_ >= 0) ::close(fd_);
    }
    bool started() const { return pid_ > 0 && fd_ >= 0; }

    // The next whole line, waiting up to `wait`; nullopt on time-out or end of output.
    std::optional<std::string> line(std::chrono::milliseconds wait) {
        const auto end = Clock::now() + wait;
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string l = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return l;
            }
            if (closed_) return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, int(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n <= 0) {
                closed_ = true;
            } else {
                buffer_.append(chunk, std::size_t(n));
            }
        }
    }
    // Every line the child wrote before it died (after a kill: what was in the pipe).
    std::vector<std::string> rest() {
        std::vector<std::string> lines;
        while (auto l = line(std::chrono::milliseconds(2000))) lines.push_back(*l);
        return lines;
    }
    // SIGKILL, then the exit is collected. True when the signal ended it (not its own exit).
    bool kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

  private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
    bool closed_ = false;
};

const std::string kCoins{game::SavedKeys::totalCoins.name};
const std::string kKeys{game::SavedKeys::keysCollected.name};
const std::string kProgress{game::SavedKeys::challengesDone.name};

// The saved state as the child describes it: key -> "save KEY KIND VALUE" (SaveLog::describe).
using Described = std::map<std::string, std::string>;

std::string keyOf(const std::string& saveLine) {
    std::istringstream words(saveLine);
    std::string verb, key;
    words >> verb >> key;
    return key;
}

std::optional<int> intOf(const std::string& saveLine) {
    std::istringstream words(saveLine);
    std::string verb, key, kind;
    int value = 0;
    if (words >> verb >> key >> kind >> value && kind == "int") return value;
    return std::nullopt;
}

// What reopens from the data folder, described as the child describes its writes.
std::optional<Described> reopen(const fs::path& dataDir, std::string& error) {
    auto store = platform::SqliteStore::openReadOnly(dataDir / platform::SqliteStore::kFileName, error);
    if (!store) return std::nullopt;
    Described saved;
    for (const auto& entry : store->keys()) saved[entry.key] = app::SaveLog::describe(entry.key, entry.value);
    return saved;
}

// One run's writes, from its lines: what was acknowledged, the writes in flight at the kill (one
// "save" without its "saved", or a batch without its "saved-batch"), and the levels whose coins the
// run paid.
struct RunLog {
    Described acknowledged;
    std::set<std::string> deleted;
    std::vector<std::string> inFlight;
    bool inBatch = false;
    std::vector<int> paidLevels;
    std::vector<std::string> problems;
    int acks = 0;
    std::optional<int> awaitingCredit;  // the level whose complete page shows, until its coins come
    int coins = 0;
    int progress = 0;
    // The batch being applied raises the progress: its coins are a first win's. A replayed level
    // (from the level map, or the last level again) pays again without moving the progress.
    bool firstWin = false;

    void apply(const std::string& write) {
        const std::string key = keyOf(write);
        if (write.starts_with(game::LogText::deleteWrite)) {
            acknowledged.erase(key);
            deleted.insert(key);
            return;
        }
        acknowledged[key] = write;
        deleted.erase(key);
        if (key == kCoins) {
            const int now = intOf(write).value_or(coins);
            if (now > coins && awaitingCredit) {
                if (firstWin) paidLevels.push_back(*awaitingCredit);
                awaitingCredit.reset();
            }
            coins = now;
        }
        if (key == kProgress) progress = intOf(write).value_or(progress);
        if (key == kKeys) {
            const int keys = intOf(write).value_or(0);
            if (keys < 0 || keys > 3) problems.push_back("keys saved out of 0..3: " + write);
        }
    }

    void read(const std::string& line) {
        if (line == game::LogText::batch) {
            if (!inFlight.empty()) problems.push_back("a batch began with a write unacknowledged");
            inBatch = true;
        } else if (line.starts_with(game::LogText::saveWrite) ||
                   line.starts_with(game::LogText::deleteWrite)) {
            if (!inBatch && !inFlight.empty())
                problems.push_back("a write began before the last was acknowledged");
            inFlight.push_back(line);
        } else if (line.starts_with(game::LogText::saved) || line.starts_with(game::LogText::deleted)) {
            if (inBatch || inFlight.size() != 1 ||
                keyOf(inFlight.front()) != line.substr(line.find(' ') + 1)) {
                problems.push_back("acknowledged without its write: " + line);
                return;
            }
            ++acks;
            apply(inFlight.front());
            inFlight.clear();
        } else if (line == game::LogText::savedBatch) {
            if (!inBatch) problems.push_back("a batch acknowledged that never began");
            ++acks;
            for (const auto& write : inFlight)
                if (keyOf(write) == kProgress && intOf(write).value_or(0) > progress) firstWin = true;
            for (const auto& write : inFlight) apply(write);
            firstWin = false;
            inFlight.clear();
            inBatch = false;
        } else if (line.starts_with(game::LogText::refused) || line == game::LogText::refusedAll ||
                   line == game::LogText::refusedBatch) {
            // A write kept for the run only: the kill would prove nothing about it, so the run fails.
            problems.push_back("the store refused a write: " + line);
            inFlight.clear();
            inBatch = false;
        } else if (line.starts_with(game::LogText::autoplayComplete)) {
            awaitingCredit = std::stoi(line.substr(std::string_view(game::LogText::autoplayComplete).size()));
        }
    }
};

// The keys whose saved value differs from the model, described.
std::vector<std::string> differences(const Described& model, const Described& saved) {
    std::set<std::string> keys;
    for (const auto& [k, v] : model) keys.insert(k);
    for (const auto& [k, v] : saved) keys.insert(k);
    std::vector<std::string> out;
    for (const auto& key : keys) {
        const auto m = model.find(key);
        const auto s = saved.find(key);
        const std::string want = m == model.end() ? "missing" : m->second;
        const std::string got = s == saved.end() ? "missing" : s->second;
        if (want != got) out.push_back("'" + key + "' reopens as " + got + ", acknowledged " + want);
    }
    return out;
}

// When a run is killed. A third of the kills land right after an acknowledgement (often inside
// the next write), a third shortly after a level's coins are paid (before the player moves on), a
// third at a plain moment of play.
struct KillMoment {
    int mode = 0;
    int acksBeforeKill = 0;
    int creditsBeforeKill = 0;
    std::chrono::microseconds extraDelay{};
    std::chrono::milliseconds wallDelay{};
};

KillMoment drawKillMoment(std::mt19937& random) {
    KillMoment k;
    k.mode = std::uniform_int_distribution<int>(0, 2)(random);
    k.acksBeforeKill = std::uniform_int_distribution<int>(1, kMaxAcksBeforeKill)(random);
    k.creditsBeforeKill = std::uniform_int_distribution<int>(1, 2)(random);
    k.extraDelay =
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, k.mode == 1 ? 60000 : 3000)(random));
    k.wallDelay =
        std::chrono::milliseconds(std::uniform_int_distribution<int>(300, kSanitized ? 8000 : 3000)(random));
    return k;
}

// Reads the game's lines until the moment comes, then waits its extra delay.
void playUntil(const KillMoment& k, Child& child, RunLog& run) {
    const auto started = Clock::now();
    // Past the last level (replays from the level map) no first win comes: a run that
    // has not met its moment by then is killed where it is.
    const auto guard = std::chrono::seconds(kSanitized ? 45 : 12);
    while (Clock::now() - started < guard) {
        auto line = child.line(std::chrono::milliseconds(20));
        if (line) run.read(*line);
        const bool ack = line && line->rfind("saved", 0) == 0;
        if (k.mode == 0   ? ack && run.acks >= k.acksBeforeKill
            : k.mode == 1 ? ack && int(run.paidLevels.size()) >= k.creditsBeforeKill
                          : Clock::now() - started >= k.wallDelay)
            break;
    }
    std::this_thread::sleep_for(k.extraDelay);
}

// What the store reopened after a kill shows, against the writes acknowledged before it (from
// the last check's state) and what this install has seen so far.
void checkReopened(const Described& expected, const RunLog& run, const Described& saved,
                   std::map<int, int>& paidPerLevel, int& progress, std::vector<std::string>& problems) {
    Described model = expected;
    for (const auto& key : run.deleted) model.erase(key);
    for (const auto& [key, line] : run.acknowledged) model[key] = line;
    // Each key holds its last acknowledged value; the writes in flight at the kill are
    // there all together or not at all.
    Described withFlight = model;
    for (const auto& write : run.inFlight) {
        if (write.starts_with(game::LogText::deleteWrite))
            withFlight.erase(keyOf(write));
        else
            withFlight[keyOf(write)] = write;
    }
    const auto before = differences(model, saved);
    const auto after = differences(withFlight, saved);
    if (!before.empty() && !after.empty())
        for (const auto& d : before.size() <= after.size() ? before : after) problems.push_back(d);
    const auto keysLine = saved.find(kKeys);
    if (keysLine != saved.end()) {
        const int keysNow = intOf(keysLine->second).value_or(-1);
        if (keysNow < 0 || keysNow > 3) problems.push_back("keys reopen as " + keysLine->second);
    }
    const auto progressLine = saved.find(kProgress);
    const int progressNow = progressLine == saved.end() ? 0 : intOf(progressLine->second).value_or(0);
    if (progressNow < progress)
        problems.push_back("progress went back from " + std::to_string(progress) + " to " +
                           std::to_string(progressNow));
    progress = std::max(progress, progressNow);
    for (int level : run.paidLevels)
        if (++paidPerLevel[level] > 1)
            problems.push_back("level " + std::to_string(level) + "'s coins were paid " +
                               std::to_string(paidPerLevel[level]) + " times");
}

TEST(SaveKillTest, EveryAcknowledgedWriteSurvivesASigkillAndTheSavedStateStaysConsistent) {
    std::mt19937 random(20261223);
    const fs::path root = fs::temp_directory_path() / ("pinfish-kill-" + std::to_string(::getpid()));
    int runs = 0, lostOrInconsistent = 0, killedInWrite = 0, acksTotal = 0;
    std::vector<std::string> report;

    for (int install = 0; install < kInstalls; ++install) {
        const fs::path dataDir = root / ("install-" + std::to_string(install));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        Described expected;               // what the last check found, the start of the next run
        std::map<int, int> paidPerLevel;  // across the runs of this install
        int progress = 0;

        for (int r = 0; r < kRunsPerInstall; ++r) {
            SCOPED_TRACE("install " + std::to_string(install) + " run " + std::to_string(r));
            const auto seed = std::to_string(random() % 100000 + 1);
            const KillMoment moment = drawKillMoment(random);
            Child child({"--headless", "--scene", "MainGame_New", "--autoplay", "--log-saves", "--seed", seed,
                         "--data-dir", dataDir.string(), "--seconds", "3600"});
            ASSERT_TRUE(child.started());
            RunLog run;
            run.coins = intOf(expected.count(kCoins) ? expected[kCoins] : std::string()).value_or(0);
            run.progress = intOf(expected.count(kProgress) ? expected[kProgress] : std::string()).value_or(0);
            playUntil(moment, child, run);
            ASSERT_TRUE(child.kill()) << "the game ended before its kill";
            for (const auto& line : child.rest()) run.read(line);
            ++runs;
            acksTotal += run.acks;
            if (!run.inFlight.empty()) ++killedInWrite;

            std::vector<std::string> problems = run.problems;
            std::string error;
            const auto saved = reopen(dataDir, error);
            for (const auto& entry : fs::directory_iterator(dataDir))
                if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                    problems.push_back("the store was set aside as damaged: " + entry.path().string());
            if (!saved) {
                problems.push_back("the store does not reopen: " + error);
            } else {
                checkReopened(expected, run, *saved, paidPerLevel, progress, problems);
                expected = *saved;
            }
            if (!problems.empty()) {
                ++lostOrInconsistent;
                for (const auto& p : problems)
                    report.push_back("install " + std::to_string(install) + " run " + std::to_string(r) +
                                     " (seed " + seed + "): " + p);
            }
        }
        std::printf("install %d: progress %d after %d kills\n", install, progress, kRunsPerInstall);
    }
    std::printf("kill runs: %d, lost or inconsistent: %d (%d acknowledged writes, %d kills inside a write)\n",
                runs, lostOrInconsistent, acksTotal, killedInWrite);
    for (const auto& line : report) ADD_FAILURE() << line;
    EXPECT_EQ(lostOrInconsistent, 0);
    EXPECT_GT(acksTotal, runs) << "the runs barely wrote anything: the harness checks nothing";
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
