// scripts/setup as a newcomer meets it: another install holding the package manager's lock is
// waited for and named as such, and an unreachable registry is told apart from it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct SetupRun {
    int exitCode = -1;
    std::string output;
};

// Runs scripts/setup with stand-ins for dpkg-query (one package missing) and apt-get (printing
// APT_SAYS and failing) first on the PATH.
SetupRun setupWith(const fs::path& folder, const std::string& aptSays) {
    fs::create_directories(folder);
    std::ofstream(folder / "dpkg-query") << "#!/bin/sh\necho 'deinstall ok config-files'\n";
    std::ofstream(folder / "apt-get") << "#!/bin/sh\necho \"$*\" >> '" << (folder / "calls").string()
                                      << "'\necho '" << aptSays << "' >&2\nexit 100\n";
    std::ofstream(folder / "fuser") << "#!/bin/sh\nexit 1\n";
    for (const char* tool : {"dpkg-query", "apt-get", "fuser"})
        fs::permissions(folder / tool, fs::perms::owner_all, fs::perm_options::add);
    const fs::path script = fs::path(PINFISH_ASSET_DIR).parent_path() / "scripts" / "setup";
    const std::string command = "PATH='" + folder.string() + "':/usr/bin:/bin '" + script.string() + "' 2>&1";
    SetupRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Case {
    const char* name;
    const char* aptSays;
    const char* told;
    const char* notTold;
};

class SetupScript : public ::testing::TestWithParam<Case> {};

TEST_P(SetupScript, SaysWhyAnInstallFailed) {
    // Without root the script asks sudo, which would find the real apt-get; CI runs as root.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, so that no sudo is asked";
    const fs::path folder =
        fs::temp_directory_path() / ("pinfish-setup-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(folder);
    const SetupRun run = setupWith(folder, GetParam().aptSays);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(GetParam().told), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(GetParam().notTold), std::string::npos) << run.output;
    std::ifstream calls(folder / "calls");
    std::string first;
    std::getline(calls, first);
    EXPECT_NE(first.find("DPkg::Lock::Timeout=600"), std::string::npos)
        << "apt-get waits for the lock: " << first;
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SetupScript,
    ::testing::Values(Case{"lock",
                           "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 42",
                           "stayed locked by another install", "registry"},
                      Case{"offline",
                           "W: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  "
                           "Temporary failure resolving 'deb.debian.org'",
                           "package registry cannot be reached", "locked"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
