/*
 * Checks the value layer under the remote configuration: parsing of numbers and lists, escaping
 * and resolving of addresses, cache file names and writes, picture probing, and the settings that
 * build document addresses. Most tests run a table of inputs against expected results, with an
 * empty optional standing for refused input. Bad input has to come back as a refusal or a logged
 * default, not as a guessed value. The cache test writes to a folder of its own under the system's
 * temp directory, and the picture tests read sample files and alter copies in memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "RemoteTestSupport.h"
#include "engine/content/ContentPaths.h"
#include "orchestration/AdEnums.h"
#include "orchestration/RemoteConfigSettings.h"
#include "orchestration/RemoteFileCache.h"
#include "orchestration/RemotePicture.h"
#include "orchestration/RemoteValues.h"
#include "orchestration/UrlText.h"

namespace {

using game::RemoteValues;
using ::testing::ElementsAre;
using testing_support::orchestrationData;
using testing_support::readFile;

TEST(RemoteValuesTest, IntegersAreDecimal32BitOrRefused) {
    // The two ends of the 32-bit range are accepted and 2147483648, one past the top, is refused
    // rather than wrapped or clamped. Spaces around the number and one leading sign are allowed,
    // but text left over after the digits refuses the whole value.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"12abc", std::nullopt},
        {"--1", std::nullopt},
        {"+", std::nullopt},
    };
    for (auto& [text, expected] : cases)
        EXPECT_EQ(RemoteValues::parseInt(text), expected) << '"' << text << '"';
}

TEST(RemoteValuesTest, FloatsAreFiniteDecimalsOrRefused) {
    // "1e999" is well formed but too large for a float, so it is refused just like a literal
    // "inf". The accepted values are all exact in binary, which lets the loop compare them with
    // plain equality.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"2.5", 2.5f},           {"3", 3.0f},           {" -0.25", -0.25f},
        {"1e2", 100.0f},         {"nan", std::nullopt}, {"inf", std::nullopt},
        {"1e999", std::nullopt}, {"2,5", std::nullopt}, {"", std::nullopt},
        {"2.5s", std::nullopt},
    };
    for (auto& [text, expected] : cases)
        EXPECT_EQ(RemoteValues::parseFloat(text), expected) << '"' << text << '"';
}

TEST(RemoteValuesTest, ListsSplitOnUnderscoreAndFailWhole) {
    EXPECT_THAT(*RemoteValues::parseList("3_7_12"), ElementsAre(3, 7, 12));
    EXPECT_THAT(*RemoteValues::parseList("-1"), ElementsAre(-1));
    // Blank text is a valid list with no entries, which callers can tell apart from a refused one.
    EXPECT_TRUE(RemoteValues::parseList("  ")->empty());
    // One bad part refuses the whole list: "3_x" does not come back as just 3, and "1_99999999999"
    // fails because its second part does not fit 32 bits.
    for (const char* bad : {"3__7", "3_", "_3", "3_x", "3-7", "1_99999999999"})
        EXPECT_FALSE(RemoteValues::parseList(bad)) << bad;
}

TEST(UrlTextTest, EscapeLeavesOnlyUnreservedCharacters) {
    EXPECT_EQ(game::UrlText::escape("Level 3_Start"), "Level%203_Start");
    EXPECT_EQ(game::UrlText::escape("a'&b=c/d?e#"), "a%27%26b%3Dc%2Fd%3Fe%23");
    // Escaping works byte by byte, so a two-byte UTF-8 letter becomes two escapes, while the
    // tilde, hyphen and dot stay as they are.
    EXPECT_EQ(game::UrlText::escape("\xC3\xA9~-."), "%C3%A9~-.");
}

TEST(UrlTextTest, RelativeReferencesResolveAgainstTheDocument) {
    // The base ends in a file name and a query, and both must go before a reference is joined,
    // leaving /cfg/ads2018/. Four parent steps from that depth of two stop at the root of the
    // host. An empty reference stays empty instead of turning into the base address, so a missing
    // link is not mistaken for the document itself.
    const std::string base = "https://cdn.test/cfg/ads2018/allcomman.xml?v=2";
    const std::pair<const char*, const char*> cases[] = {
        {"videos/a.mp4", "https://cdn.test/cfg/ads2018/videos/a.mp4"},
        {"../pictures/b.png", "https://cdn.test/cfg/pictures/b.png"},
        {"../../../../x.png", "https://cdn.test/x.png"},
        {"/root.png", "https://cdn.test/root.png"},
        {"./c.png?size=2", "https://cdn.test/cfg/ads2018/c.png?size=2"},
        {"//other.test/d.png", "https://other.test/d.png"},
        {"https://elsewhere.test/e.png", "https://elsewhere.test/e.png"},
        {"", ""},
    };
    for (auto& [reference, expected] : cases)
        EXPECT_EQ(game::UrlText::resolve(base, reference), expected) << reference;
    EXPECT_EQ(
        game::UrlText::resolve("file:///game/assets/remote/ads2018/Casual.xml", "../pictures/menuad1.png"),
        "file:///game/assets/remote/pictures/menuad1.png");
}

TEST(RemoteFileCacheTest, OnlyPlainNamesInsideTheFolderAreSafe) {
    // The last name is in this list but expected to fail: the comparison is false for "x..y"
    // alone, since two dots in a row are refused even without a separator. It goes through
    // string_view so that text is compared, not pointers.
    for (const char* good : {"housead1.MP4", "a b-c_d.MP4", "x..y"})
        EXPECT_EQ(game::RemoteFileCache::isSafeName(good), std::string_view(good) != "x..y") << good;
    const std::string bad[] = {
        "",        "..",  "../x", "a/b",   "a\\b",
        ".hidden", "c:x", "a\nb", "a\x7f", std::string(game::RemoteFileCache::kMaxNameLength + 1, 'a')};
    for (const auto& name : bad) EXPECT_FALSE(game::RemoteFileCache::isSafeName(name)) << name;
    // The limit itself is still allowed; the bad list above holds a name one character longer.
    EXPECT_TRUE(game::RemoteFileCache::isSafeName(std::string(game::RemoteFileCache::kMaxNameLength, 'a')));
}

TEST(RemoteFileCacheTest, StoreReplacesTheFileWholeAndLeavesNoTemporary) {
    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // removal below clears what an aborted run with the same id left behind.
    const auto folder =
        std::filesystem::temp_directory_path() / ("pinfish-cache-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // The "new" folder does not exist yet, so storing the first file also depends on the cache
    // creating it.
    game::RemoteFileCache cache(folder / "new");
    std::string error;
    ASSERT_TRUE(cache.store("a.MP4", "first", error)) << error;
    ASSERT_TRUE(cache.store("a.MP4", "second", error)) << error;
    EXPECT_EQ(readFile(cache.pathOf("a.MP4")), "second");
    EXPECT_FALSE(std::filesystem::exists(folder / "new" / "a.MP4.part"));
    // One step up from "new" is the test's own folder, which is why the next check looks there for
    // a file that got out.
    EXPECT_FALSE(cache.store("../a.MP4", "x", error));
    EXPECT_FALSE(std::filesystem::exists(folder / "a.MP4"));
    EXPECT_TRUE(cache.remove("a.MP4"));
    EXPECT_FALSE(cache.exists("a.MP4"));
    std::filesystem::remove_all(folder);
}

TEST(RemotePictureTest, AcceptsRealPngAndJpegAndRefusesTheRest) {
    const std::string png = readFile(orchestrationData("tile.png"));
    const std::string jpg = readFile(orchestrationData("tile.jpg"));
    auto p = game::RemotePicture::probe(png);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.width, 8);
    EXPECT_EQ(p.height, 6);
    EXPECT_EQ(p.extension, ".png");
    auto j = game::RemotePicture::probe(jpg);
    ASSERT_TRUE(j.ok) << j.error;
    EXPECT_EQ(j.width, 10);
    EXPECT_EQ(j.height, 4);
    EXPECT_EQ(j.extension, ".jpg");

    std::string huge = png;  // a header claiming 100000 pixels across is refused before decoding
    // A PNG holds its width in bytes 16 to 19, highest byte first: 00 01 86 A0 is 65536 + 34464 =
    // 100000.
    huge[16] = 0, huge[17] = 1, huge[18] = char(0x86), huge[19] = char(0xA0);
    // Forty bytes of the PNG still hold its complete header with a valid size, so that entry is
    // refused for its missing picture data and not for its dimensions.
    const std::string bad[] = {"", "<html></html>", png.substr(0, 40), jpg.substr(0, 30), huge};
    for (const auto& bytes : bad) EXPECT_FALSE(game::RemotePicture::probe(bytes).ok) << bytes.size();
    EXPECT_NE(game::RemotePicture::probe(huge).error.find("refused"), std::string::npos);
}

TEST(RemotePictureTest, ARefusedSizeIsTheSizeTheHeaderClaims) {
    const std::string png = readFile(orchestrationData("tile.png"));
    // Writes both sizes into a copy of the header, highest byte first, width at byte 16 and height
    // at byte 20. A width of 2049 becomes 00 00 08 01.
    auto withSize = [&](std::uint32_t w, std::uint32_t h) {
        std::string bytes = png;
        for (int i = 0; i < 4; ++i) {
            bytes[std::size_t(16 + i)] = char(w >> (24 - 8 * i));
            bytes[std::size_t(20 + i)] = char(h >> (24 - 8 * i));
        }
        return bytes;
    };
    // The sizes stay unsigned so that 4294967295 is expected in the message as that number and not
    // as -1. One bad side is enough for refusal, and zero counts as bad.
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {
        {20000, 20000}, {2049, 6}, {8, 4294967295u}, {0, 6}};
    for (auto [w, h] : sizes) {
        const auto probe = game::RemotePicture::probe(withSize(w, h));
        EXPECT_FALSE(probe.ok);
        EXPECT_EQ(probe.error, "picture size " + std::to_string(w) + "x" + std::to_string(h) + " refused");
    }
}

TEST(RemoteConfigSettingsTest, DocumentAddressesFollowHostAndCategory) {
    game::RemoteConfigSettings s;
    // The host ends in a slash, and the expected address shows that joining must not double it.
    s.documentHost = "https://files.test/pub/";
    EXPECT_EQ(s.allCommonUrl(), "https://files.test/pub/ads2018/allcomman.xml");
    const std::pair<game::GameCategory, const char*> files[] = {
        {game::GameCategory::Driving, "Driving.xml"}, {game::GameCategory::Simulation, "Simulation.xml"},
        {game::GameCategory::Action, "Action.xml"},   {game::GameCategory::Racing, "Racing.xml"},
        {game::GameCategory::Casual, "Casual.xml"},   {game::GameCategory::Tapping, "Tapping.xml"},
        {game::GameCategory::Match3, "Match3.xml"},   {game::GameCategory::Other, "Innovative.xml"},
    };
    for (auto& [category, file] : files) {
        // The same object is changed between calls, so the address has to follow the current
        // category rather than one remembered from before.
        s.gameCategory = category;
        EXPECT_EQ(s.menuAdUrl(), std::string("https://files.test/pub/ads2018/") + file);
    }
    // A "file:" host with a relative path is taken from the bundled content root and comes out as
    // a full file address without a trailing slash.
    s.documentHost = "file:remote";
    EXPECT_EQ(
        s.hostUrl(),
        "file://" + (engine::ContentPaths::bundled().root / "remote").lexically_normal().generic_string());
}

TEST(RemoteConfigSettingsTest, FileValuesOverlayTheBuiltInOnesAndBadOnesAreLogged) {
    // The log capture has to exist before parsing starts, or the complaints about bad fields would
    // be missed.
    testing_support::LogLines log;
    auto s = game::RemoteConfigSettings::fromJsonText(
        R"({"documentHost": "https://h.test", "gameCategory": "Racing", "gameResolution": 7, "gameName": 3})",
        "t.json");
    EXPECT_EQ(s.documentHost, "https://h.test");
    EXPECT_EQ(s.gameCategory, game::GameCategory::Racing);
    // A field of the wrong type costs only itself: it keeps its built-in value while the good
    // fields beside it are applied.
    EXPECT_EQ(s.gameResolution, game::GameResolution::Portrait);
    EXPECT_EQ(s.gameName, "Pinfish");
    EXPECT_TRUE(log.contains("t.json: field \"gameResolution\": expected a text, got the number 7"));
    EXPECT_TRUE(log.contains("t.json: field \"gameName\": expected a text, got the number 3"));
    auto broken = game::RemoteConfigSettings::fromJsonText("{oops", "b.json");
    EXPECT_EQ(broken.documentHost, game::RemoteConfigSettings{}.documentHost);
    EXPECT_TRUE(log.contains("b.json: malformed JSON at line 1"));
    // A category can also be given as its number in text form; an unknown name gives no value, so
    // the caller decides on the fallback.
    EXPECT_EQ(game::parseGameCategory("6"), game::GameCategory::Match3);
    EXPECT_FALSE(game::parseGameCategory("Puzzle"));
}

}  // namespace
