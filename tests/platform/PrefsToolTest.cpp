/*
 * Runs the built pinfish-prefs program as a separate process and checks what a caller sees of it:
 * JSON on stdout, messages on stderr and the exit code. Tests prepare a scratch folder and pass it
 * on the command line through runTool, which returns the exit code and stdout while stderr lands
 * in a file that is read afterwards. The program is meant to be a pure reader, so the tests also
 * check that the folder holds just what it held before.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "StoreTestSupport.h"
#include "platform/desktop/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

// exitCode stays -1 when the tool is missing, the pipe can't be opened or the process was ended by
// a signal, so it can't be confused with a real exit code, which is 0 to 255.
struct RunResult {
    int exitCode = -1;
    std::string out;
};

// Runs pinfish-prefs with ARGS (already quoted), capturing stdout; stderr goes to ERR_FILE.
RunResult runTool(const std::string& args, const fs::path& errFile) {
    fs::path tool = fs::path(PINFISH_BIN_DIR) / "pinfish-prefs";
    RunResult result;
    if (!fs::exists(tool)) {
        ADD_FAILURE() << "build the tool first: " << tool;
        return result;
    }
    // A shell splits this line, so both paths stand in single quotes to survive spaces and must
    // not contain a single quote themselves.
    std::string command = "'" + tool.string() + "' " + args + " 2>'" + errFile.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    // pclose waits for the child and returns a wait status, not the exit code: on Linux an exit
    // code of 2 arrives as 512, which WEXITSTATUS turns back into 2.
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(PrefsTool, PrintsEveryKeyWithKindAndValue) {
    storetest::ScratchFolder folder("prefs-tool");
    {
        // The inner scope closes the store before the tool opens the same file.
        auto store = platform::SqliteStore::open(folder.path());
        store->setInt("challangesDone", 3);
        store->setFloat("volume", 0.1f);
        store->setString("IsRated", "true");
        store->setString("quote\"d", "line\nbreak");
    }
    RunResult run = runTool("--data-dir '" + folder.path().string() + "'", folder / "err.txt");
    ASSERT_EQ(run.exitCode, 0) << storetest::readBytes(folder / "err.txt");
    // The stored float 0.1f widens to about 0.100000001 as a double, which is not equal to the 0.1
    // expected here, so the tool has to print the short form.
    nlohmann::json expected = {
        {"challangesDone", {{"kind", "int"}, {"value", 3}}},
        {"volume", {{"kind", "float"}, {"value", 0.1}}},
        {"IsRated", {{"kind", "string"}, {"value", "true"}}},
        {"quote\"d", {{"kind", "string"}, {"value", "line\nbreak"}}},
    };
    EXPECT_EQ(nlohmann::json::parse(run.out), expected) << run.out;
    // Reading leaves no log files behind.
    EXPECT_EQ(storetest::filesStartingWith(folder.path(), "prefs.sqlite").size(), 1u);
}

TEST(PrefsTool, FolderWithoutStoreFailsAndStaysEmpty) {
    storetest::ScratchFolder folder("prefs-tool-none");
    fs::create_directories(folder / "data");
    // err.txt sits beside the data folder, not in it, or the emptiness check below would fail.
    RunResult run = runTool("--data-dir '" + (folder / "data").string() + "'", folder / "err.txt");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(storetest::readBytes(folder / "err.txt").find("no saved state"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(folder / "data"));

    // Not even the folder is made.
    run = runTool("--data-dir '" + (folder / "absent").string() + "'", folder / "err.txt");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(fs::exists(folder / "absent"));
}

TEST(PrefsTool, WrongArgumentsGiveUsage) {
    storetest::ScratchFolder folder("prefs-tool-args");
    for (const char* args : {"", "--data-dir", "--bogus", "--data-dir a --data-dir b", "positional"}) {
        SCOPED_TRACE(args);
        RunResult run = runTool(args, folder / "err.txt");
        // Exit code 2 is for wrong usage; a store that can't be read gives 1, as the next test
        // shows.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(storetest::readBytes(folder / "err.txt").find("usage: pinfish-prefs --data-dir DIR"),
                  std::string::npos);
    }
}

TEST(PrefsTool, DamagedStoreIsReportedNotReplaced) {
    storetest::ScratchFolder folder("prefs-tool-bad");
    storetest::writeBytes(folder / "prefs.sqlite", std::string(3000, 'z'));
    RunResult run = runTool("--data-dir '" + folder.path().string() + "'", folder / "err.txt");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(storetest::readBytes(folder / "err.txt").empty());
    EXPECT_EQ(storetest::readBytes(folder / "prefs.sqlite"), std::string(3000, 'z'));
    EXPECT_TRUE(storetest::filesStartingWith(folder.path(), "prefs.sqlite.corrupt-").empty());
}

}  // namespace
