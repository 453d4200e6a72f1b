// The game started on damaged local files: a damaged saved store, an unusable data folder, missing
// or broken sprites, fonts and sounds, and level files with errors. Each must give a clear log line
// and a game that runs to its last frame, or, for content the game cannot be built from, a clear
// error at start naming the file. Never a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/content/ContentPaths.h"
#include "engine/core/LogText.h"
#include "platform/LogText.h"
#include "platform/desktop/SqliteStore.h"
#include "state/LogText.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runTool;
using testing_support::ToolRun;

// Kept as text because it goes to the game as a command-line argument; kRanToTheEnd turns it into
// a number.
constexpr const char* kFrames = "90";
// Built from the same frame count the game is given, so changing kFrames changes the run and the
// expected log line together.
const std::string kRanToTheEnd = game::LogText::pinfishStopped(std::stoll(kFrames));

// Binary mode keeps every byte as it is on disk, so the results can be compared exactly. A file
// that cannot be opened gives an empty string, not an error.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole content, or creates the file if it is gone. The stream closes on return, so a
// game started next reads the finished file. The parent folder must already exist.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A given seed makes mt19937 produce the same sequence on every run, so a failing case can be
// repeated with the same bytes.
std::string seededNoise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(random() & 0xff);
    return bytes;
}

// The game, as a child process, on this data folder and (when given) this assets folder.
ToolRun play(const fs::path& dataDir, const std::vector<std::string>& extra = {},
             const fs::path& assets = {}) {
    std::vector<std::string> args = {"--headless", "--frames", kFrames, "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // Set in this process for the child to inherit. Without an assets folder the variable is left
    // alone.
    if (!assets.empty()) setenv("PINFISH_ASSETS", assets.c_str(), 1);
    ToolRun run = runTool("pinfish", args);
    // Cleared after the run, or a later play() without an assets folder would still be sent to
    // this one.
    unsetenv("PINFISH_ASSETS");
    return run;
}

class BadLocalFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pinfish-badfiles-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so it needs the string's own
        // writable buffer; pattern holds the created path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        // With an error code, a cleanup that fails does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // May be called again with the same name: an existing folder is returned with its content.
    fs::path folder(const std::string& name) {
        fs::create_directories(root_ / name);
        return root_ / name;
    }
    // A copy of the shipped assets to damage.
    fs::path assetsCopy() {
        const fs::path copy = root_ / "assets";
        fs::copy(engine::ContentPaths::bundled().root, copy, fs::copy_options::recursive);
        return copy;
    }

    fs::path root_;
};

// A saved store with enough keys to span several pages, as a long-played game has.
std::string playedStore(const fs::path& scratch) {
    {
        // The inner block ends the store's life before its file is read below, because SQLite may
        // hold recent writes outside the main file while a connection is open.
        auto store = platform::SqliteStore::open(scratch);
        for (int i = 0; i < 200; ++i) store->setInt("Level" + std::to_string(i) + "Stars", i % 4);
    }
    return bytesOf(scratch / platform::SqliteStore::kFileName);
}

// Each case puts its bytes where the store belongs, runs the game once, then checks the log, the
// file moved aside and the new store in its place.
TEST_F(BadLocalFiles, ADamagedStoreIsMovedAsideKeptAndReplacedByAWorkingOne) {
    const std::string played = playedStore(folder("played"));
    // The last case keeps the first 4096 bytes and overwrites the rest. A shorter store would
    // leave it little to damage, and below 4096 the unsigned subtraction would wrap round.
    ASSERT_GT(played.size(), 8192u);
    // The damage reaches different depths: 60 bytes end inside SQLite's 100-byte header, while the
    // overwritten store keeps its header and first 4096 bytes intact, so its fault lies further
    // in.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"random bytes", seededNoise(5000, 7)},
        {"cut to half its length", played.substr(0, played.size() / 2)},
        {"cut inside its header", played.substr(0, 60)},
        {"pages overwritten", played.substr(0, 4096) + seededNoise(played.size() - 4096, 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own for each case, so the count of kept files below cannot include one
        // from an earlier case.
        const fs::path data = folder(std::string("data-") + c.what);
        writeBytes(data / platform::SqliteStore::kFileName, c.bytes);

        ToolRun run = play(data);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(kRanToTheEnd), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("is unusable"), std::string::npos) << run.err;

        int kept = 0;
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            // A write-ahead log moved along with the store is passed over: it is a separate file
            // and would not match the damaged bytes.
            if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal")) {
                ++kept;
                EXPECT_EQ(bytesOf(entry.path()), c.bytes) << "the damaged file is kept as it was";
                EXPECT_NE(run.err.find(name), std::string::npos) << "the log names where it went";
            }
        }
        // None would mean the damaged store was lost, two that one start moved files aside twice.
        EXPECT_EQ(kept, 1);
        std::string error;
        EXPECT_NE(platform::SqliteStore::openReadOnly(data / platform::SqliteStore::kFileName, error),
                  nullptr)
            << "the fresh store is a working one: " << error;
    }
}

TEST_F(BadLocalFiles, AnUnusableDataFolderRunsTheGameWithSavesInMemory) {
    const fs::path file = root_ / "a-file";
    writeBytes(file, "not a folder");
    // The first path is itself a regular file, the second has that file as its parent; a folder
    // can be made at neither.
    for (const fs::path& data : {file, file / "data"}) {
        SCOPED_TRACE(data.string());
        ToolRun run = play(data);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(kRanToTheEnd), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(platform::LogText::cannotCreateDataFolder + data.string()), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(platform::LogText::savedStateInMemory), std::string::npos) << run.err;
        // The game must work round the file in its way, not delete or overwrite it.
        EXPECT_EQ(bytesOf(file), "not a folder");
    }
}

// A missing or broken picture, font or sound is logged by name and the level plays on without it.
TEST_F(BadLocalFiles, MissingOrBrokenMediaAreLoggedByNameAndTheLevelPlaysOn) {
    // The two sound cases expect the same general words, so the file's name is looked for
    // separately in the logged line.
    const struct {
        const char* file;
        bool missing;  // else random bytes in its place
        std::string logged;
    } cases[] = {
        {"sprites/level/background.svg", true, "sprite 'sprites/level/background.svg'"},
        {"sprites/fish/body.svg", false, "sprite 'sprites/fish/body.svg'"},
        {"fonts/DejaVuSans-Bold.ttf", true, "font 'fonts/DejaVuSans-Bold.ttf'"},
        {"sounds/button.wav", true, "cannot load clip"},
        {"music/level.ogg", false, "cannot load clip"},
    };
    const fs::path assets = assetsCopy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path target = assets / c.file;
        const std::string original = bytesOf(target);
        // An empty result would mean the file is not in the copy under this name, and the case
        // would damage nothing.
        ASSERT_FALSE(original.empty());
        if (c.missing)
            fs::remove(target);
        else
            writeBytes(target, seededNoise(900, 3));

        ToolRun run = play(folder(std::string("data-") + fs::path(c.file).filename().string()),
                           {"--scene", "MainGame_New"}, assets);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(kRanToTheEnd), std::string::npos) << run.err;
        const auto line = run.err.find(c.logged);
        ASSERT_NE(line, std::string::npos) << run.err;
        // Cuts from the match to the end of its line, so the name must stand in that same message.
        // With no newline left, substr simply stops at the end of the log.
        const std::string text = run.err.substr(line, run.err.find('\n', line) - line);
        EXPECT_NE(text.find(fs::path(c.file).filename().string()), std::string::npos) << text;
        // Puts the file back, also after a removal, so the next case runs with only its own
        // damage.
        writeBytes(target, original);
    }
}

// The game cannot be built without its levels: the start stops at once with the file's name and
// the fault, before any scene opens.
TEST_F(BadLocalFiles, ALevelFileWithErrorsStopsTheStartNamingTheFile) {
    // Level1 is cut in the middle of its JSON; Level2 becomes well-formed JSON whose "layers" is a
    // number, so it gets past the parser and must fail on its content.
    const struct {
        const char* level;
        std::function<std::string(const std::string&)> damage;
        const char* fault;
    } cases[] = {
        {"Level1", [](const std::string& s) { return s.substr(0, s.size() / 2); }, "malformed JSON"},
        {"Level2", [](const std::string&) { return std::string(R"({"type": "map", "layers": 3})"); }, ""},
        {"Level9", [](const std::string&) { return std::string(); }, "malformed JSON"},
    };
    const fs::path assets = assetsCopy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const fs::path file = assets / "levels" / (std::string(c.level) + ".tmj");
        const std::string original = bytesOf(file);
        writeBytes(file, c.damage(original));

        ToolRun run = play(folder(std::string("data-") + c.level), {}, assets);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const auto line = run.err.find(game::LogText::cannotStart);
        // Stops the test here, since substr would throw if the line had not been found.
        ASSERT_NE(line, std::string::npos) << run.err;
        const std::string text = run.err.substr(line, run.err.find('\n', line) - line);
        EXPECT_NE(text.find("levels/" + std::string(c.level) + ".tmj"), std::string::npos) << text;
        EXPECT_NE(text.find(c.fault), std::string::npos) << text;
        EXPECT_EQ(run.err.find(engine::LogText::sceneLoaded("Launch")), std::string::npos)
            << "no scene opens";
        // Without this, the next start could stop at this level and name the wrong file.
        writeBytes(file, original);
    }
}

}  // namespace
