/*
 * Feeds menu documents to the remote reader through a scripted HTTP client and checks what reaches
 * the recording host: link lists, picture slots, logged calls and the requests sent. A test
 * registers its picture answers first, since load() then registers the document, starts the reader
 * and runs its polls in one go. Holding, failing or delaying one answer shows, through the request
 * counts, which downloads wait for it. The cache folder lives as long as the test, so a test that
 * loads twice sees what the first load left on disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RemoteTestSupport.h"
#include "state/LogText.h"
#include "support/ManyScanJpeg.h"

namespace {

using ::testing::ElementsAre;
using testing_support::orchestrationData;
using testing_support::readFile;
using testing_support::RemoteConfigFixture;

class MenuAdDocumentTest : public RemoteConfigFixture {
  protected:
    // The same bytes answer for every picture that is served, so tests tell pictures apart by
    // address and slot, never by content.
    MenuAdDocumentTest() : png(readFile(orchestrationData("tile.png"))) {}

    void servePictures(std::initializer_list<const char*> urls) {
        for (const char* url : urls) http.respond(url, 200, png, "image/png");
    }
    // These are the addresses the tests expect menu-full.xml to lead to. Its mg/self.png is left
    // out because the tile that names it links to this game and must not be fetched.
    void serveAllPictures() {
        servePictures({"https://cdn.test/p/own.png", "https://cdn.test/p/a.png", "https://cdn.test/p/d.png",
                       "https://cdn.test/mg/1.png", "https://cdn.test/mg/4.png"});
    }
    // Requests started for addresses under this prefix.
    int picturesAsked(const std::string& prefix) {
        // A search backwards from position 0 can only match at the very start, so this is a prefix
        // test; each true result adds 1.
        int started = 0;
        for (auto& r : http.requests()) started += r.url.rfind(prefix, 0) == 0;
        return started;
    }

    std::string png;
};

TEST_F(MenuAdDocumentTest, FullDocumentListsMenuAdsAndTilesAndFetchesTheirPictures) {
    serveAllPictures();
    // The empty first argument means that no common document is served, so what is checked below
    // comes from the menu document alone.
    load({}, readFile(orchestrationData("menu-full.xml")));
    const auto& ad = host.ad;
    // Own element first; then the portrait entries that pass: b repeats a listed link, 5 links to
    // this game, 6 has no picture.
    EXPECT_THAT(ad.MenuAdImgLink, ElementsAre("https://cdn.test/p/own.png", "https://cdn.test/p/a.png",
                                              "https://cdn.test/p/d.png"));
    EXPECT_THAT(ad.MenuAdLinkTo,
                ElementsAre("https://store.test/other-game", "https://store.test/a", "https://store.test/d"));
    EXPECT_EQ(ad.MgLink, "https://web.test/mg");
    EXPECT_EQ(ad.ExitLink, "https://web.test/exit");
    EXPECT_EQ(host.count("LoadDummyUrls"), 1);

    ASSERT_EQ(ad.MenuAdTextures.size(), 3u);
    for (auto& picture : ad.MenuAdTextures) {
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 8);
        EXPECT_EQ(picture->height, 6);
        EXPECT_TRUE(std::filesystem::exists(picture->file));
        // Going up twice from the file must end at dataDir: pictures are kept in a folder directly
        // below it, not beside the other cached files.
        EXPECT_EQ(std::filesystem::path(picture->file).parent_path().parent_path(), dataDir);
    }
    // Pointers are compared here: the host is handed the very picture in slot 0, not a second one
    // decoded from the same file.
    EXPECT_EQ(host.menuAdImage, ad.MenuAdTextures[0]);
    EXPECT_EQ(host.count("SetCurrentMenuAdIndex"), 1);

    // The tile linking to this game is dropped with its picture; the repeated picture is fetched once.
    EXPECT_THAT(ad.MgImgLinkList, ElementsAre("https://cdn.test/mg/1.png", "https://cdn.test/mg/1.png",
                                              "https://cdn.test/mg/4.png"));
    EXPECT_THAT(ad.MgLinkToList,
                ElementsAre("https://store.test/mg1", "https://store.test/mg3", "https://store.test/mg4"));
    // Two tiles name this address, yet one request serves both; the second slot shares the first
    // one's picture, as the pointer comparison below shows.
    EXPECT_EQ(http.requestCount("https://cdn.test/mg/1.png"), 1);
    EXPECT_EQ(http.requestCount("https://cdn.test/mg/self.png"), 0);
    ASSERT_EQ(ad.MgImgList.size(), 3u);
    // Slots 0 and 2 must be filled before slot 0 is dereferenced below. Slot 1 needs no check of
    // its own, as it is compared with slot 0.
    ASSERT_TRUE(ad.MgImgList[0] && ad.MgImgList[2]);
    EXPECT_EQ(ad.MgImgList[1], ad.MgImgList[0]);
    EXPECT_FLOAT_EQ(ad.MgImgList[0]->pivot.x, 0.0f);
    EXPECT_FLOAT_EQ(ad.MgImgList[0]->pivot.y, 0.0f);
    EXPECT_EQ(host.count("CreateMGList 3"), 1);
    EXPECT_TRUE(handler->moreGamesListBuilt());
}

// The element named after the package identifier in testSettings() is the game's own. Its linkto
// contains that identifier, so its picture is neither listed nor requested, but its MgLink and
// exitLink still win over those in the common element.
TEST_F(MenuAdDocumentTest, OwnElementLinkingToThisGameAddsNoAdButKeepsItsWebLinks) {
    servePictures({"https://cdn.test/p/a.png"});
    load({}, R"(<games>
        <com.pinfish.puzzle mimg="https://cdn.test/p/own.png" linkto="https://store.test/com.pinfish.puzzle"
                            MgLink="https://web.test/own-mg" exitLink="https://web.test/own-exit"/>
        <common MgLink="https://web.test/common-mg" exitLink="https://web.test/common-exit"/>
        <Portrait mimg1="https://cdn.test/p/a.png" linkto1="https://store.test/a"/>
    </games>)");
    EXPECT_THAT(host.ad.MenuAdLinkTo, ElementsAre("https://store.test/a"));
    EXPECT_EQ(host.ad.MgLink, "https://web.test/own-mg");
    EXPECT_EQ(host.ad.ExitLink, "https://web.test/own-exit");
    EXPECT_TRUE(log.has(game::LogText::foundSameIdentifier));
    EXPECT_EQ(http.requestCount("https://cdn.test/p/own.png"), 0);
}

TEST_F(MenuAdDocumentTest, WithoutItsOwnElementTheCommonLinksAndTheGamesOrientationApply) {
    // This must be set before load(), which runs the whole read. Both orientation elements are in
    // the document, so only the host's answer can decide that the LandScape entry is listed and
    // the Portrait one is not.
    host.resolution = game::GameResolution::LandScape;
    load({}, R"(<games>
        <common MgLink="https://web.test/common-mg" exitLink="https://web.test/common-exit"/>
        <Portrait mimg1="https://cdn.test/p/a.png" linkto1="https://store.test/a"/>
        <LandScape mimg2="https://cdn.test/p/land.png" linkto2="https://store.test/land"/>
    </games>)");
    EXPECT_TRUE(log.has(game::LogText::bundleNodeNotFound));
    EXPECT_EQ(host.ad.MgLink, "https://web.test/common-mg");
    EXPECT_EQ(host.ad.ExitLink, "https://web.test/common-exit");
    EXPECT_THAT(host.ad.MenuAdImgLink, ElementsAre("https://cdn.test/p/land.png"));
}

TEST_F(MenuAdDocumentTest, PictureZeroComesFirstAndItsFailureFetchesNoOther) {
    serveAllPictures();
    // The hold has to be in place before load(), whose eight polls would otherwise finish this
    // picture and start the others before the first check.
    http.hold("https://cdn.test/p/own.png");
    load({}, readFile(orchestrationData("menu-full.xml")));
    EXPECT_EQ(picturesAsked("https://cdn.test/p/"), 1);
    http.release("https://cdn.test/p/own.png");
    // Releasing the answer is not enough: further polls are needed to deliver it and then to start
    // the downloads that waited for it.
    pump();
    EXPECT_EQ(http.requestCount("https://cdn.test/p/a.png"), 1);
    EXPECT_EQ(http.requestCount("https://cdn.test/p/d.png"), 1);
}

TEST_F(MenuAdDocumentTest, FailedOrBrokenPictureZeroLeavesItsSlotEmptyAndStopsTheOthers) {
    // The two rounds cover two ways to fail: the HTML text comes with status 200 but is no
    // picture, and the empty body comes with status 500.
    for (const char* body : {"<html>not found</html>", ""}) {
        http.clearLog();
        serveAllPictures();
        // This comes after serveAllPictures() so that the failing answer replaces the good one
        // registered there for the same address.
        http.respond("https://cdn.test/p/own.png", body[0] ? 200 : 500, body, "text/html");
        load({}, readFile(orchestrationData("menu-full.xml")));
        // The list keeps one slot per link even when nothing was loaded, so picture indexes go on
        // matching link indexes.
        ASSERT_EQ(host.ad.MenuAdTextures.size(), 3u);
        EXPECT_FALSE(host.ad.MenuAdTextures[0]) << body;
        EXPECT_EQ(http.requestCount("https://cdn.test/p/a.png"), 0) << body;
        EXPECT_TRUE(log.contains(game::LogText::menuAdNotLoaded)) << body;
        // The host's calls are not cleared between the rounds, so a count of zero in the second
        // round covers both.
        EXPECT_EQ(host.count("SetCurrentMenuAdIndex"), 0);
    }
}

// A progressive JPEG with thousands of empty scans, which a decoder works through for seconds (a
// few hundred thousand take minutes), is dropped with a line saying why; nothing of it is cached.
TEST_F(MenuAdDocumentTest, APictureWithTooManyScansIsDroppedWithItsReason) {
    serveAllPictures();
    // With 2000 scans the picture is far over the limit of 100 that the log line below names. As
    // picture zero, it must also leave its slot empty.
    http.respond("https://cdn.test/p/own.png", 200, testing_support::manyScanJpeg(2048, 2048, 2000),
                 "image/jpeg");
    load({}, readFile(orchestrationData("menu-full.xml")));
    ASSERT_EQ(host.ad.MenuAdTextures.size(), 3u);
    EXPECT_FALSE(host.ad.MenuAdTextures[0]);
    EXPECT_TRUE(log.contains(std::string(game::LogText::pictureDropped) + "https://cdn.test/p/own.png"));
    EXPECT_TRUE(log.contains("more than 100 scans"));
    // The more-games tiles (PNGs) are cached; nothing of the JPEG, whole or in part.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir / "housead-pictures"))
        EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
}

// A returning player whose menu house ad is on goes to the menu as soon as its picture is there.
TEST_F(MenuAdDocumentTest, PictureZeroOpensTheMenuSceneForAReturningPlayer) {
    // The menu opens only when the gift was taken, no welcome page is shown and the menu slot is
    // not 0. The first case meets all three conditions, and each later case breaks exactly one of
    // them.
    struct Case {
        bool giftTaken, welcomeShown;
        int menuSlot;
        bool opens;
    };
    for (const Case c : {Case{true, false, 1, true}, Case{false, false, 1, false}, Case{true, true, 1, false},
                         Case{true, false, 0, false}}) {
        // Without this, the call recorded in the first case would be counted again in the cases
        // that expect none.
        host.calls.clear();
        game::Prefs::setString("IsGotWelcomeGift", c.giftTaken ? "true" : "false");
        host.welcomeShown = c.welcomeShown;
        host.ad.MenuAdInPages[0] = c.menuSlot;
        serveAllPictures();
        load({}, readFile(orchestrationData("menu-full.xml")));
        EXPECT_EQ(host.count("OpenMenuScene 0 fromXml"), c.opens ? 1 : 0)
            << c.giftTaken << c.welcomeShown << c.menuSlot;
    }
}

TEST_F(MenuAdDocumentTest, MoreGamesPicturesArriveOneAfterAnotherAndTheListWaitsForTheLast) {
    servePictures({"https://cdn.test/mg/2.png", "https://cdn.test/mg/4.png"});
    http.respond("https://cdn.test/mg/1.png", 404, "");
    // The delay keeps the second picture in flight over several polls, which gives the loop below
    // time to catch a list built too early or a second download started beside it.
    http.delayPolls("https://cdn.test/mg/2.png", 2);
    serveMenu(R"(<games><common/><Portrait/>
        <moregames mgImgLink1="https://cdn.test/mg/1.png" mgLinkto1="https://store.test/1"
                   mgImgLink2="https://cdn.test/mg/2.png" mgLinkto2="https://store.test/2"
                   mgImgLink3="https://cdn.test/mg/1.png" mgLinkto3="https://store.test/3"
                   mgImgLink4="https://cdn.test/mg/4.png" mgLinkto4="https://store.test/4"/></games>)");
    // start() is used instead of load(), because load() would run eight polls at once and the
    // states between them could not be checked.
    start();
    http.poll();  // the document
    // The limit of 12 polls ends the loop even if the list is never built; the checks after it
    // then fail instead of the test hanging.
    for (int i = 0; i < 12 && !handler->moreGamesListBuilt(); ++i) {
        EXPECT_LE(http.pending(), 1u) << "poll " << i;
        EXPECT_EQ(host.count("CreateMGList 4"), 0);
        http.poll();
    }
    EXPECT_EQ(http.pending(), 0u);
    // 1.png failed, so its repeat had nothing to copy and was asked for again; the chain went on.
    EXPECT_EQ(http.requestCount("https://cdn.test/mg/1.png"), 2);
    ASSERT_EQ(host.ad.MgImgList.size(), 4u);
    EXPECT_FALSE(host.ad.MgImgList[0]);
    EXPECT_TRUE(host.ad.MgImgList[1]);
    EXPECT_FALSE(host.ad.MgImgList[2]);
    EXPECT_TRUE(host.ad.MgImgList[3]);
    // The number passed on counts the slots, not the pictures: two of the four are empty here and
    // the host is still told 4.
    EXPECT_EQ(host.count("CreateMGList 4"), 1);
    EXPECT_TRUE(log.contains(game::LogText::moreGamesImageError));
}

// The host asks for Portrait by default and the document has no such element. The common links are
// read before that is noticed and stay; the more-games tiles come after it and are not read.
TEST_F(MenuAdDocumentTest, MissingOrientationElementStopsTheRead) {
    load({}, R"(<games><common MgLink="https://web.test/m" exitLink="https://web.test/e"/>
        <moregames mgImgLink1="https://cdn.test/mg/1.png" mgLinkto1="https://store.test/mg1"/></games>)");
    EXPECT_EQ(host.ad.MgLink, "https://web.test/m");
    EXPECT_TRUE(host.ad.MgImgLinkList.empty());
    EXPECT_EQ(host.count("LoadDummyUrls"), 0);
    EXPECT_TRUE(log.contains("has no \"Portrait\" element"));
}

TEST_F(MenuAdDocumentTest, PicturesNoLongerNamedAreDroppedFromTheCache) {
    serveAllPictures();
    load({}, readFile(orchestrationData("menu-full.xml")));
    // Slot 1 holds p/a.png, which the later document still names, so its file must survive the
    // clean-up.
    const auto kept = std::filesystem::path(host.ad.MenuAdTextures[1]->file);
    const auto folder = kept.parent_path();
    // The two files differ in what the clean-up may touch: the first is named like a cached
    // picture that no document mentions and must go, the second is a foreign file and must stay.
    std::ofstream(folder / "housead-0123456789abcdef.png") << "old picture";
    std::ofstream(folder / "notes.txt") << "not ours";
    // A download of a still named picture cut off by a cancel or a crash, whole or in part.
    const std::string stem = kept.stem().string();
    for (const char* end : {".7.download", ".8.download.part"})
        std::ofstream(folder / (stem + end)) << "half";
    // The next launch, offline: nothing is read, nothing is dropped.
    net.reachable = false;
    load({}, {});
    EXPECT_TRUE(std::filesystem::exists(folder / "housead-0123456789abcdef.png"));
    net.reachable = true;
    load({}, readFile(orchestrationData("menu-full.xml")));
    EXPECT_FALSE(std::filesystem::exists(folder / "housead-0123456789abcdef.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(kept));
    for (const char* end : {".7.download", ".8.download.part"})
        EXPECT_FALSE(std::filesystem::exists(folder / (stem + end))) << end;
}

TEST_F(MenuAdDocumentTest, MalformedDocumentLeavesTheListsEmpty) {
    // The Portrait element is never closed, so the closing games tag does not match. The entry in
    // front of the error must not be listed either.
    load({}, "<games><Portrait mimg1='x' linkto1='y'></games>");
    EXPECT_TRUE(log.contains(game::LogText::xmlParseError));
    EXPECT_TRUE(host.ad.MenuAdImgLink.empty());
    // No call at all was recorded, so a document that fails to parse has no partial effect on the
    // host.
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
