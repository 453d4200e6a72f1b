// The game as a player starts it: build/bin/pinfish run as a child process, headless, with a fresh
// data folder, straight into the level scene.
//   Startup/first_frame: process start to the exit after the level scene's first frame (drawn),
//     so start-up plus one frame plus shutdown: an upper bound of the time to the first frame.
//   Startup/resident_30s: peak resident memory of a run of 30 s of game time in the level scene,
//     and the installed size (the game binary and the assets folder).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentPaths.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kLevelScene = "MainGame_New";

fs::path gameBinary() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path() / "pinfish";
}

struct Run {
    bool ok = false;
    std::string error;
    double seconds = 0;
    long peakKilobytes = 0;
};

// Runs the game with `args` in a new data folder, its output thrown away.
Run runGame(const std::vector<std::string>& args) {
    Run run;
    const fs::path binary = gameBinary();
    char folder[] = "/tmp/pinfish-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        run.error = "no temporary data folder";
        return run;
    }
    std::vector<std::string> all = {binary.string(), "--headless", "--offline", "--data-dir", folder};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.error = "cannot start " + binary.string();
    } else {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.peakKilobytes = usage.ru_maxrss;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!run.ok) run.error = binary.string() + " did not exit cleanly";
        } else {
            run.error = "lost the child process";
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return run;
}

std::uintmax_t folderBytes(const fs::path& folder) {
    std::uintmax_t total = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    return total;
}

void BM_StartupFirstFrame(benchmark::State& state) {
    double slowest = 0;
    for (auto _ : state) {
        Run run = runGame({"--scene", kLevelScene, "--frames", "1"});
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        slowest = std::max(slowest, run.seconds);
    }
    state.counters["max_ms"] = slowest * 1000;
}
BENCHMARK(BM_StartupFirstFrame)
    ->Name("Startup/first_frame")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_StartupResident(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        Run run = runGame({"--scene", kLevelScene, "--seconds", "30"});
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKilobytes);
    }
    std::error_code ec;
    const double installed =
        double(fs::file_size(gameBinary(), ec)) + double(folderBytes(engine::ContentPaths::bundled().root));
    state.counters["resident_MB"] = double(peak) / 1024;
    state.counters["installed_MB"] = installed / (1024 * 1024);
}
BENCHMARK(BM_StartupResident)
    ->Name("Startup/resident_30s")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
