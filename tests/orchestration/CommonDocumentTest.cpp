/*
 * Feeds variants of the common XML document through the remote-config handler and checks which
 * settings come out. Most tests start from the full sample, change an attribute or drop an element
 * as plain text, load the result and compare the fixture's host with expected values or defaults.
 * The handler applies values as it reads, so a fault in a well-formed document leaves the earlier
 * values in place and the later ones at their defaults, which the parametrised stop cases pin
 * down. Text that does not parse, or that has another root, changes nothing. The last group covers
 * the direct jump to the menu scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>

#include "RemoteTestSupport.h"
#include "orchestration/AdManagerSettings.h"
#include "state/LogText.h"

namespace {

using game::AdManagerSettings;
using ::testing::ElementsAre;
using testing_support::orchestrationData;
using testing_support::readFile;
using testing_support::RemoteConfigFixture;

std::string full() {
    return readFile(orchestrationData("common-full.xml"));
}

// The document with one attribute of an element replaced (or removed when value is null).
std::string withAttribute(std::string xml, const std::string& element, const std::string& attribute,
                          const char* value) {
    // The opening bracket and the trailing space make this match the whole name: "<GamesAds " is
    // not found inside "<MiniGamesAds ". The element must therefore have a space after its name.
    const auto open = xml.find("<" + element + " ");
    EXPECT_NE(open, std::string::npos) << element;
    // The search runs forward from the element's start and does not stop at its end, so callers
    // must name an attribute that the element really has.
    const auto at = xml.find(" " + attribute + "=\"", open);
    EXPECT_NE(at, std::string::npos) << attribute;
    // The match begins at the space before the name, and 3 counts that space, the equals sign and
    // the opening quote. For On="0" the value starts 2 + 3 = 5 characters after the match.
    const auto valueStart = at + attribute.size() + 3;
    const auto valueEnd = xml.find('"', valueStart);
    // A replacement keeps the quotes. A removal goes from the leading space through the closing
    // quote, so the rest of the tag stays well formed.
    if (value)
        xml.replace(valueStart, valueEnd - valueStart, value);
    else
        xml.erase(at, valueEnd + 1 - at);
    return xml;
}
// Starts from the unchanged sample. The overload above takes a document that is already edited, so
// changes can be chained.
std::string withAttribute(const std::string& element, const std::string& attribute, const char* value) {
    return withAttribute(full(), element, attribute, value);
}

std::string withoutElement(std::string xml, const std::string& element) {
    const auto open = xml.find("<" + element + " ");
    EXPECT_NE(open, std::string::npos) << element;
    // Meant for elements written as a single tag: the cut ends with the first "/>" after the name,
    // and the 2 below takes in both of its characters.
    const auto close = xml.find("/>", open);
    xml.erase(open, close + 2 - open);
    return xml;
}
std::string withoutElement(const std::string& element) {
    return withoutElement(full(), element);
}

class CommonDocumentTest : public RemoteConfigFixture {};

// Loads the unchanged sample, whose values differ from the defaults nearly everywhere, so a target
// that was not filled shows up as a mismatch.
TEST_F(CommonDocumentTest, FullDocumentFillsEveryTarget) {
    auto& h = load(readFile(orchestrationData("common-full.xml")));
    const AdManagerSettings& ad = host.ad;
    EXPECT_TRUE(h.IsXmlDataLoaded);
    EXPECT_THAT(ad.RatingPopInLevels, ElementsAre(3, 7, 12));
    EXPECT_THAT(ad.SharingPopInLevels, ElementsAre(5));
    EXPECT_THAT(ad.Watchvideoupgradelevelcomplete, ElementsAre(2, 4));
    EXPECT_EQ(ad.RateCoins, 150);
    EXPECT_EQ(ad.ShareCoins, 75);
    EXPECT_EQ(host.mediation.IsFBAdsOn, 1);
    EXPECT_EQ(host.mediation.FBInterstitialID, "fb-inter");
    EXPECT_EQ(host.mediation.FBRewardedID, "fb-reward");
    EXPECT_THAT(ad.RotationAdsList, ElementsAre(4, 2, 5));  // the secondary network is on: 4 stays
    EXPECT_THAT(ad.RotationVideoAdsList, ElementsAre(2, 4));
    EXPECT_EQ(ad.RateDesc, "Rate us");
    EXPECT_EQ(ad.ShareDesc, "Share us");
    EXPECT_FLOAT_EQ(ad.LcAdDelay, 1.5f);
    EXPECT_FLOAT_EQ(ad.LfAdDelay, 2.0f);
    EXPECT_FLOAT_EQ(ad.PreLfAdDelay, 0.25f);
    EXPECT_FLOAT_EQ(ad.LsAdDelay, 2.5f);
    EXPECT_FLOAT_EQ(ad.UpgradeAdDelay, 2.5f);
    EXPECT_EQ(ad.AdDelay, 45);
    EXPECT_EQ(ad.AdStartdelay, 30);
    // Minus the AdDelay just read, 45, so the gap counts as over at time zero and does not hold
    // back the first ad.
    EXPECT_FLOAT_EQ(ad.LastAdShownTime, -45.0f);
    EXPECT_EQ(ad.ShareUrl, "https://share.test/pinfish");
    EXPECT_THAT(ad.AdInPages, ElementsAre(0, 2, 3, 4, 5, 6));
    EXPECT_THAT(ad.MenuAdInPages, ElementsAre(1, 1, 0, 1, 1));
    EXPECT_EQ(ad.AdsStartFromSession, 3);
    EXPECT_EQ(ad.IsMoreGamesOn, 1);
    EXPECT_EQ(ad.IsMenuAdOnlyOnce, 0);
    // "video2" is absent: the two present videos take places 1 and 2, and so do their links and names.
    EXPECT_THAT(ad.GameAdsVideoLinkList,
                ElementsAre("https://cdn.test/v/full1.mp4", "https://cdn.test/v/full3.mp4"));
    EXPECT_THAT(ad.GameAdsLinkToList, ElementsAre("https://store.test/full1", "https://store.test/full3"));
    // The saved name is the last part of the link with its ending written as .MP4, and the number
    // is the place in the list counted from 1: "video3" lands in place 2.
    EXPECT_EQ(saved("GameVideoFileName_1"), "full1.MP4");
    EXPECT_EQ(saved("GameVideoFileName_2"), "full3.MP4");
    EXPECT_THAT(ad.MiniGameAdsVideoLinkList,
                ElementsAre("https://cdn.test/v/mini1.mp4", "https://cdn.test/v/mini2.mp4"));
    EXPECT_THAT(ad.MiniGameAdsLinkToList,
                ElementsAre("https://store.test/mini1", "https://store.test/mini2"));
    EXPECT_EQ(saved("MiniGameVideoFileName_2"), "mini2.MP4");
    // The orchestrator is told once, with true, that the read went through. The stop cases check
    // that this call is absent after a fault.
    EXPECT_EQ(host.count("SetInitialAdIndex true"), 1);
    // Full-screen videos wait for their turn in the rotation; only the small ones are fetched now.
    EXPECT_EQ(http.requestCount("https://cdn.test/v/mini1.mp4"), 1);
    EXPECT_EQ(http.requestCount("https://cdn.test/v/mini2.mp4"), 1);
    EXPECT_EQ(http.requestCount("https://cdn.test/v/full1.mp4"), 0);
}

TEST_F(CommonDocumentTest, SecondaryNetworkOffDropsItsTurnsAndKeepsThePlacementIds) {
    // No "FBAds" element at all: the network is off, "4_2" leaves just 2.
    load(withoutElement(withAttribute("AdType", "RotationType", "4_2"), "FBAds"));
    EXPECT_EQ(host.mediation.IsFBAdsOn, 0);
    EXPECT_THAT(host.ad.RotationAdsList, ElementsAre(2));
    EXPECT_THAT(host.ad.RotationVideoAdsList, ElementsAre(2));
    // The ids come from the missing element, so the host's own default stays in place.
    EXPECT_EQ(host.mediation.FBInterstitialID, "default-inter");
}

TEST_F(CommonDocumentTest, SecondaryNetworkSwitchedOffInTheDocumentIgnoresItsIds) {
    load(withAttribute("FBAds", "On", "0"));
    EXPECT_EQ(host.mediation.IsFBAdsOn, 0);
    EXPECT_EQ(host.mediation.FBRewardedID, "default-reward");
    // The sample's rotation is 4, 2, 5; with the network off, code 4 is dropped and the order of
    // the others is kept.
    EXPECT_THAT(host.ad.RotationAdsList, ElementsAre(2, 5));
}

// A missing required item or a bad value stops the read there: what came before stays, what comes
// after keeps its default, and the document never counts as loaded.
struct StopCase {
    // Identifies the case in failure messages and, with its spaces replaced, in the test's name.
    const char* name;
    std::string xml;
    // Checks on what the read reached.
    void (*check)(const AdManagerSettings&);
    // GoogleTest finds this friend through its argument type and prints the short name where it
    // would otherwise dump the parameter.
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class CommonDocumentStopTest : public RemoteConfigFixture, public ::testing::WithParamInterface<StopCase> {};

// Checks what all faults have in common, then hands the settings to the case's own check for the
// values around the point where the read stopped.
TEST_P(CommonDocumentStopTest, StopsAtTheFaultKeepingEarlierValuesAndLaterDefaults) {
    auto& h = load(GetParam().xml);
    EXPECT_FALSE(h.IsXmlDataLoaded);
    EXPECT_TRUE(log.contains(game::LogText::xmlReadStopped)) << GetParam().name;
    EXPECT_EQ(host.count("SetInitialAdIndex true"), 0);
    GetParam().check(host.ad);
    // Nothing after "AdIn" is reached in any case here.
    EXPECT_TRUE(host.ad.MiniGameAdsVideoLinkList.empty());
    EXPECT_EQ(http.requestCount("https://cdn.test/v/mini1.mp4"), 0);
}

// The popup levels are read before the coins and the rotation after them, so the first list is
// filled and the rotation keeps its default 1, 2, 3.
void missingCoinsCheck(const AdManagerSettings& ad) {
    EXPECT_THAT(ad.RatingPopInLevels, ElementsAre(3, 7, 12));
    EXPECT_EQ(ad.RateCoins, 0);
    EXPECT_THAT(ad.RotationAdsList, ElementsAre(1, 2, 3));
}
// Delays are stored one at a time: 1.5 is in place before "soon" stops the read, and the gap and
// share link that come later keep their defaults.
void badDelayCheck(const AdManagerSettings& ad) {
    EXPECT_FLOAT_EQ(ad.LcAdDelay, 1.5f);
    EXPECT_FLOAT_EQ(ad.LfAdDelay, 0.0f);
    EXPECT_EQ(ad.AdDelay, 90);
    EXPECT_EQ(ad.ShareUrl, "https://share.default/pinfish");
}
// Pages are written slot by slot, so 9 to 4 are already stored when the seventh item finds no
// slot. The attributes of AdIn read after the pages keep their defaults.
void sevenPagesCheck(const AdManagerSettings& ad) {
    EXPECT_THAT(ad.AdInPages, ElementsAre(9, 8, 7, 6, 5, 4));  // six slots written, then the stop
    EXPECT_THAT(ad.MenuAdInPages, ElementsAre(1, 0, 0, 0, 0));
    EXPECT_EQ(ad.AdsStartFromSession, 0);
    EXPECT_EQ(ad.IsMoreGamesOn, 0);
    EXPECT_EQ(ad.IsMenuAdOnlyOnce, 1);
}
// 4294967296 is 2^32, one more than 32 unsigned bits can hold. Cut to 32 bits it would be 0, the
// same as the default, so the checks for the log line and IsXmlDataLoaded are what prove the value
// was rejected.
void overflowCheck(const AdManagerSettings& ad) {
    EXPECT_EQ(ad.ShareUrl, "https://share.test/pinfish");
    EXPECT_EQ(ad.AdsStartFromSession, 0);
}
// The list is stored only once all of it has parsed: "5_x" leaves it empty and not holding the 5.
void badListCheck(const AdManagerSettings& ad) {
    EXPECT_THAT(ad.RatingPopInLevels, ElementsAre(3, 7, 12));
    EXPECT_TRUE(ad.SharingPopInLevels.empty());
}
// RateDesc is read first and stays. The missing ShareDesc ends the read before the delays, so
// LsAdDelay is still 0.
void missingAttributeCheck(const AdManagerSettings& ad) {
    EXPECT_EQ(ad.RateDesc, "Rate us");
    EXPECT_TRUE(ad.ShareDesc.empty());
    EXPECT_FLOAT_EQ(ad.LsAdDelay, 0.0f);
}
// Unlike the page slots, a rotation is replaced as a whole, so the valid 2 in "2_x" is not kept.
// The coins come earlier in the read and are already filled.
void badRotationCheck(const AdManagerSettings& ad) {
    EXPECT_THAT(ad.RotationAdsList, ElementsAre(1, 2, 3));  // never half a list, never an empty one
    EXPECT_THAT(ad.RotationVideoAdsList, ElementsAre(1, 2, 3));
    EXPECT_EQ(ad.ShareCoins, 75);
}
// There are five menu slots. All are overwritten with 1 before the sixth item stops the read, and
// startFrom, which comes later, is not reached.
void sixMenuPagesCheck(const AdManagerSettings& ad) {
    EXPECT_THAT(ad.AdInPages, ElementsAre(0, 2, 3, 4, 5, 6));
    EXPECT_THAT(ad.MenuAdInPages, ElementsAre(1, 1, 1, 1, 1));
    EXPECT_EQ(ad.AdsStartFromSession, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CommonDocumentStopTest,
    ::testing::Values(
        StopCase{"missing Coins", withoutElement("Coins"), missingCoinsCheck},
        StopCase{"delay not a number", withAttribute("Addelay", "lfaddelay", "soon"), badDelayCheck},
        StopCase{"seven pages", withAttribute("AdIn", "pages", "9_8_7_6_5_4_3"), sevenPagesCheck},
        StopCase{"start beyond 32 bits", withAttribute("AdIn", "startFrom", "4294967296"), overflowCheck},
        StopCase{"list item not a number", withAttribute("PopUpLvls", "ShareInLvls", "5_x"), badListCheck},
        StopCase{"rotation item not a number", withAttribute("AdType", "RotationType", "2_x"),
                 badRotationCheck},
        StopCase{"missing attribute", withAttribute("Desc", "ShareDesc", nullptr), missingAttributeCheck},
        StopCase{"six menu pages", withAttribute("AdIn", "MenuAdInPages", "1_1_1_1_1_1"), sixMenuPagesCheck}),
    [](const auto& testCase) {
        // GoogleTest allows only letters, digits and underscores here, so "missing Coins" becomes
        // "missing_Coins". The names must also stay distinct after the replacement.
        std::string n = testCase.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// Leaves out three attributes and both video elements at once. Each target keeps its default, and
// the read still counts as loaded.
TEST_F(CommonDocumentTest, OptionalItemsMayBeLeftOut) {
    std::string xml = withAttribute("AdIn", "MenuAdInPages", nullptr);
    xml = withAttribute(xml, "AdIn", "moregames", nullptr);
    xml = withAttribute(xml, "AdIn", "IsMenuAdOnlyOnce", nullptr);
    auto& h = load(withoutElement(withoutElement(xml, "GamesAds"), "MiniGamesAds"));
    EXPECT_TRUE(h.IsXmlDataLoaded);
    EXPECT_TRUE(host.ad.GameAdsVideoLinkList.empty());
    EXPECT_TRUE(host.ad.MiniGameAdsLinkToList.empty());
    EXPECT_THAT(host.ad.MenuAdInPages, ElementsAre(1, 0, 0, 0, 0));
    EXPECT_EQ(host.ad.IsMoreGamesOn, 0);
    EXPECT_EQ(host.ad.IsMenuAdOnlyOnce, 1);
    // This value sits in the same element as the removed attributes and is still read, so leaving
    // them out does not stop the read.
    EXPECT_EQ(host.ad.AdsStartFromSession, 3);
}

// The PopUpLvls tag is never closed, so parsing fails before any value is applied; even the
// readable RateInLvls does not get through.
TEST_F(CommonDocumentTest, MalformedDocumentChangesNoDefaultAndLogsTheError) {
    const AdManagerSettings before = host.ad;
    auto& h = load("<GameData><PopUpLvls RateInLvls=\"3\" </GameData>");
    EXPECT_FALSE(h.IsXmlDataLoaded);
    EXPECT_TRUE(log.contains(game::LogText::xmlParseError));
    // This line is logged even when the text does not parse, so it says nothing about settings
    // being filled; IsXmlDataLoaded does.
    EXPECT_TRUE(log.has(game::LogText::xmlLoaded));
    EXPECT_FALSE(h.MainNode);
    EXPECT_EQ(host.ad.RatingPopInLevels, before.RatingPopInLevels);
    EXPECT_EQ(host.ad.RotationAdsList, before.RotationAdsList);
    EXPECT_EQ(host.ad.AdInPages, before.AdInPages);
    EXPECT_EQ(host.ad.AdDelay, before.AdDelay);
    EXPECT_EQ(host.ad.ShareUrl, before.ShareUrl);
    EXPECT_TRUE(host.calls.empty());
}

// The Coins element is valid in itself but sits under another root, so its 5 must not reach
// RateCoins.
TEST_F(CommonDocumentTest, WrongRootReadsNothing) {
    auto& h = load("<Other><Coins RateCoins=\"5\" ShareCoins=\"5\"/></Other>");
    EXPECT_FALSE(h.IsXmlDataLoaded);
    EXPECT_EQ(host.ad.RateCoins, 0);
    EXPECT_TRUE(log.contains("no root element \"GameData\""));
}

// The menu scene opens at once only for a returning player whose menu house ad is off.
struct MenuShortcutCase {
    // The first item decides: "0_1_1_1_1" opens the scene although the other slots are on.
    const char* menuPages;
    bool welcomeGiftTaken;
    bool welcomeShown;
    bool opens;
};

class MenuShortcutTest : public RemoteConfigFixture,
                         public ::testing::WithParamInterface<MenuShortcutCase> {};

TEST_P(MenuShortcutTest, OpensTheMenuSceneOnlyWhenTheMenuAdIsOffForAReturningPlayer) {
    const auto& c = GetParam();
    // Saved before the load, because the decision is made while the document is read.
    if (c.welcomeGiftTaken) game::Prefs::setString("IsGotWelcomeGift", "true");
    host.welcomeShown = c.welcomeShown;
    load(withAttribute("AdIn", "MenuAdInPages", c.menuPages));
    EXPECT_EQ(host.count("OpenMenuScene 0 fromXml"), c.opens ? 1 : 0);
    EXPECT_EQ(log.has(game::LogText::xmlMenuAdDisabled), c.opens);
}

// The first row meets all three conditions. Each of the others breaks one: the menu ad is on, the
// gift has not been taken, or the welcome was shown.
INSTANTIATE_TEST_SUITE_P(Cases, MenuShortcutTest,
                         ::testing::Values(MenuShortcutCase{"0_1_1_1_1", true, false, true},
                                           MenuShortcutCase{"1_1_1_1_1", true, false, false},
                                           MenuShortcutCase{"0", false, false, false},
                                           MenuShortcutCase{"0", true, true, false}));

}  // namespace
