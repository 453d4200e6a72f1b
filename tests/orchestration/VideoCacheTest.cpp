/*
 * Runs whole configuration loads against scripted HTTP answers to check which house videos are
 * downloaded, kept, listed as ready or deleted. A test prepares the answers, the files in the
 * cache folder and the saved names, then calls load() with a document and looks at the same places
 * again. A second load in one test stands for the next launch, because files and saved names carry
 * over. Saved names count videos from 1, while the list of ready videos holds indexes from 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RemoteTestSupport.h"
#include "state/LogText.h"

namespace {

using ::testing::ElementsAre;
using testing_support::RemoteConfigFixture;

// These addresses are the keys for the scripted answers and the request counts, so the documents
// must name exactly the same text.
constexpr const char* kMini1 = "https://cdn.test/v/mini1.mp4";
constexpr const char* kMini2 = "https://cdn.test/v/mini2.mp4";
// The cache keeps only videos the player opens: the two sample clips stand for the publisher's.
std::string sampleVideo(int k) {
    return testing_support::readFile(std::filesystem::path(PINFISH_ASSET_DIR) / "remote" / "videos" /
                                     ("housead" + std::to_string(k) + ".mp4"));
}
// Both clips are read during static initialisation, before any fixture exists, so reading them
// must not depend on something a fixture sets up.
const std::string kVideoOne = sampleVideo(1);
const std::string kVideoTwo = sampleVideo(2);

// A common document with only what the video lists need (plus the required elements).
std::string document(const std::string& videoElements) {
    // The video elements go in just before the closing tag, so tests differ only in the part they
    // are about.
    return R"(<GameData>
        <PopUpLvls RateInLvls="3" ShareInLvls="5" Unlockupgradevideo="4"/>
        <Coins RateCoins="1" ShareCoins="1"/>
        <AdType RotationType="2" RotationRewardType="2"/>
        <Desc RateDesc="r" ShareDesc="s"/>
        <Addelay lcaddelay="0" lfaddelay="0" prelfdelay="0" upldelay="0" Addelay="90" AdStartdelay="60"/>
        <shareLink urlFB="https://share.test"/>
        <AdIn pages="1_0_0_4_0_6" startFrom="0"/>)" +
           videoElements + "</GameData>";
}

// The names carry no extension: "one" in the document becomes "one.MP4" in the cache and in the
// saved name. They are inserted without XML escaping, so a name with a double quote, an ampersand
// or a less-than sign would break the document.
std::string miniAds(const std::string& name1, const std::string& name2) {
    return "<MiniGamesAds video1=\"" + std::string(kMini1) + "\" video2=\"" + kMini2 +
           "\" videoLink1=\"https://store.test/1\" videoLink2=\"https://store.test/2\" FileName1=\"" + name1 +
           "\" FileName2=\"" + name2 + "\"/>";
}

class VideoCacheTest : public RemoteConfigFixture {
  protected:
    // Both videos download properly by default; a test that needs a failure sets a new answer for
    // the same address before it loads.
    VideoCacheTest() {
        http.respond(kMini1, 200, kVideoOne, "video/mp4");
        http.respond(kMini2, 200, kVideoTwo, "video/mp4");
    }
    std::string cachedText(const std::string& name) { return testing_support::readFile(dataDir / name); }
};

TEST_F(VideoCacheTest, SmallVideosAreCachedUnderTheirNamesAndListedWhenReady) {
    // Holds the first answer back for three polls so that the second video finishes first, which
    // is what makes the ready list come out as 1, 0.
    http.delayPolls(kMini1, 3);
    load(document(miniAds("one", "two")));
    EXPECT_EQ(cachedText("one.MP4"), kVideoOne);
    EXPECT_EQ(cachedText("two.MP4"), kVideoTwo);
    EXPECT_EQ(saved("MiniGameVideoFileName_1"), "one.MP4");
    // In the order the files became ready, not document order.
    EXPECT_THAT(host.ad.MiniGameAdsDownloadedIndexList, ElementsAre(1, 0));
    EXPECT_TRUE(log.contains(game::LogText::videoDownloadSuccess + std::to_string(kVideoOne.size())));
}

TEST_F(VideoCacheTest, ChangedSecondNameDeletesTheOldFileAndFetchesAnew) {
    load(document(miniAds("one", "two")));
    ASSERT_TRUE(cached("two.MP4"));
    // Forgets the first launch's requests, so the counts below belong to the second launch alone.
    // The ready list is emptied next for the same reason.
    http.clearLog();
    host.ad.MiniGameAdsDownloadedIndexList.clear();
    // The next launch: the second name has changed.
    load(document(miniAds("one", "two-b")));
    EXPECT_FALSE(cached("two.MP4"));
    EXPECT_EQ(cachedText("two-b.MP4"), kVideoTwo);
    EXPECT_EQ(saved("MiniGameVideoFileName_2"), "two-b.MP4");
    EXPECT_EQ(http.requestCount(kMini2), 1);
    // The unchanged first one is used from the cache.
    EXPECT_EQ(http.requestCount(kMini1), 0);
    EXPECT_TRUE(cached("one.MP4"));
    EXPECT_TRUE(log.has(game::LogText::deleteOldVideo));
    // The cached first video is ready without waiting, so it is listed ahead of the one still
    // being downloaded.
    EXPECT_THAT(host.ad.MiniGameAdsDownloadedIndexList, ElementsAre(0, 1));
}

TEST_F(VideoCacheTest, FirstTimeEntryReplacesAStrayFileOfItsName) {
    // There is a file but no saved name to go with it, so its content cannot be taken for this
    // video and it is fetched over.
    writeCached("one.MP4", "stale");
    load(document(miniAds("one", "two")));
    EXPECT_EQ(http.requestCount(kMini1), 1);
    EXPECT_EQ(cachedText("one.MP4"), kVideoOne);
}

TEST_F(VideoCacheTest, FailedDownloadLeavesNoFileAndKeepsOtherCachedFiles) {
    // A file together with its saved name counts as cached. The text is not a video, yet it is
    // still listed below, which shows that this load does not open a cached file again to check
    // it.
    writeCached("one.MP4", "cached-one");
    game::Prefs::setString("MiniGameVideoFileName_1", "one.MP4");
    http.respond(kMini2, 500, "");
    load(document(miniAds("one", "two")));
    EXPECT_EQ(cachedText("one.MP4"), "cached-one");  // already there: not fetched again
    EXPECT_EQ(http.requestCount(kMini1), 0);
    EXPECT_FALSE(cached("two.MP4"));
    EXPECT_FALSE(cached("two.MP4.part"));
    EXPECT_THAT(host.ad.MiniGameAdsDownloadedIndexList, ElementsAre(0));
    EXPECT_TRUE(log.has(game::LogText::videoDownloadError));
}

// What a server can send with status 200 that is not a video the player opens: none of it is
// cached or listed as ready, and the saved name stays so the next launch fetches the video again.
TEST_F(VideoCacheTest, ABodyThatIsNotAPlayableVideoIsNeitherCachedNorListed) {
    struct Case {
        const char* what;
        std::string body;
    };
    // The mp4 header entry needs its explicit length of 12 because it begins with zero bytes,
    // which would end a plain C string at once. Its literal is split after \x10 since the "f" that
    // follows is a hex digit and would be read into the escape.
    const Case cases[] = {
        {"an error page", "<!DOCTYPE html><html><body><h1>Not found</h1></body></html>"},
        {"the first half of the video", kVideoTwo.substr(0, kVideoTwo.size() / 2)},
        {"a video header and nothing else", kVideoTwo.substr(0, 40)},
        {"an mp4 header before text", std::string("\0\0\0\x10"
                                                  "ftypisom",
                                                  12) +
                                          "video-two"},
        {"a picture", testing_support::readFile(std::filesystem::path(PINFISH_ASSET_DIR) / "remote" /
                                                "pictures" / "menuad1.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the second video back to a first launch in each round; otherwise the name saved by
        // the round before would change the path taken. The first video stays cached from the
        // first round on, hence the lone 0 in the ready list.
        std::filesystem::remove(dataDir / "two.MP4");
        game::Prefs::setString("MiniGameVideoFileName_2", "");
        host.ad.MiniGameAdsDownloadedIndexList.clear();
        http.respond(kMini2, 200, c.body, "video/mp4");
        load(document(miniAds("one", "two")));
        EXPECT_FALSE(cached("two.MP4"));
        EXPECT_FALSE(cached("two.MP4.part"));
        EXPECT_THAT(host.ad.MiniGameAdsDownloadedIndexList, ElementsAre(0)) << "only the good one is ready";
        EXPECT_EQ(saved("MiniGameVideoFileName_2"), "two.MP4");
        // The log counts from 0 here, so video 1 is the second one.
        EXPECT_TRUE(log.contains("small video 1 not cached")) << "the log says why";
    }
}

TEST_F(VideoCacheTest, OfflineLaunchKeepsTheCache) {
    writeCached("one.MP4", "cached-one");
    game::Prefs::setString("MiniGameVideoFileName_1", "one.MP4");
    // With a network, the changed name "other" would delete one.MP4. Offline the load has to stop
    // before it compares names, since the deleted file could not be replaced.
    net.reachable = false;
    load(document(miniAds("other", "two")));
    EXPECT_EQ(cachedText("one.MP4"), "cached-one");
    EXPECT_EQ(saved("MiniGameVideoFileName_1"), "one.MP4");
    EXPECT_TRUE(http.requests().empty());
}

TEST_F(VideoCacheTest, FullScreenVideoNamesFollowTheSameRulesWithoutDownloading) {
    writeCached("old.MP4", "old");
    game::Prefs::setString("GameVideoFileName_1", "old.MP4");
    // The changed name still removes the old file and saves the new one, but the full-screen video
    // itself is not requested during the load.
    load(
        document("<GamesAds video1=\"https://cdn.test/v/full.mp4\" videoLink1=\"https://store.test/f\" "
                 "FileName1=\"new\"/>"));
    EXPECT_FALSE(cached("old.MP4"));
    EXPECT_EQ(saved("GameVideoFileName_1"), "new.MP4");
    EXPECT_EQ(http.requestCount("https://cdn.test/v/full.mp4"), 0);
}

TEST_F(VideoCacheTest, LoadGameAdPointsThePlayerAtTheCurrentVideoAndFetchesTheFirstSmallOne) {
    load(document(miniAds("one", "two")));
    // Takes the file away again after the load, so that LoadGameAd has something to fetch.
    std::filesystem::remove(dataDir / "one.MP4");
    http.clearLog();
    // The index goes to the player as it is and has no bearing on the download, which is for the
    // first small video.
    host.gameAdIndex = 2;
    handler->LoadGameAd();
    pump();
    EXPECT_EQ(host.count("setCurrentGameAdIndex 2"), 1);
    EXPECT_TRUE(log.has(game::LogText::houseVideoDownloadNow));
    EXPECT_EQ(http.requestCount(kMini1), 1);
    EXPECT_TRUE(cached("one.MP4"));
}

// Names that would leave the cache folder (or hide in it) are refused: nothing is written or
// deleted outside the folder, the video is skipped and its saved name cleared.
class HostileVideoNameTest : public VideoCacheTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(HostileVideoNameTest, IsRefusedAndTheVideoSkipped) {
    // This is where "../evil" would land once the extension is added.
    const std::filesystem::path outside = dataDir.parent_path() / "evil.MP4";
    // The subfolder must exist, or "sub/evil" could fail merely for want of a folder and the test
    // would prove nothing about refusal.
    std::filesystem::create_directories(dataDir / "sub");
    load(document(miniAds("one", GetParam())));
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "sub" / "evil.MP4"));
    // The name is judged before the request goes out, so a refused video costs no download.
    EXPECT_EQ(http.requestCount(kMini2), 0);
    EXPECT_EQ(saved("MiniGameVideoFileName_2"), "");
    EXPECT_TRUE(log.contains("refused"));
    EXPECT_THAT(host.ad.MiniGameAdsDownloadedIndexList, ElementsAre(0));  // the good one still plays
    std::filesystem::remove(outside);
}

INSTANTIATE_TEST_SUITE_P(Names, HostileVideoNameTest,
                         ::testing::Values("../evil", "sub/evil", "sub\\evil", "", std::string(200, 'a'),
                                           "ev\x01il", ".evil", "C:evil", "..", "/tmp/evil"));

TEST_F(VideoCacheTest, TamperedSavedNameIsNeverDeletedOrUsed) {
    // The name is built from the cache folder's own, which keeps test runs with different folders
    // from sharing the file.
    const std::filesystem::path outside =
        dataDir.parent_path() / (dataDir.filename().string() + "-victim.MP4");
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the load begins.
    std::ofstream(outside) << "keep me";
    // The saved name differs from the document's, which normally deletes the old file; here that
    // deletion would reach outside the folder.
    game::Prefs::setString("MiniGameVideoFileName_1", "../" + outside.filename().string());
    load(document(miniAds("one", "two")));
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_EQ(cachedText("one.MP4"), kVideoOne);
    std::filesystem::remove(outside);
    // Nor does a saved name that this cache could not have made take another file of the folder.
    writeCached("pinfish.log", "log");
    // This name stays inside the folder but lacks the .MP4 ending the cache adds, so it must not
    // be deleted as an old video either.
    game::Prefs::setString("MiniGameVideoFileName_2", "pinfish.log");
    load(document(miniAds("one", "two")));
    EXPECT_TRUE(cached("pinfish.log"));
    EXPECT_TRUE(cached("two.MP4"));
}

}  // namespace
