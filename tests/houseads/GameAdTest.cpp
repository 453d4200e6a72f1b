/*
 * Runs the house-ad overlay through its whole turn: a video is downloaded to a cache file, played
 * behind a timed close button, and replaced by a network interstitial when it cannot be played.
 * The tests register the videos, build the overlay, fill the cache either directly or through a
 * canned HTTP response, then call showGameAd and step frames. The manager's index says whose turn
 * is next, LoadGameAd copies it into the overlay's current index, and a successful show moves it
 * on. Downloads finish only when deliver runs.
 */
#include <gtest/gtest.h>

#include "houseads/HouseAdsTestSupport.h"

namespace {

using houseads_test::HouseAdsFixture;

class GameAdTest : public HouseAdsFixture {};

TEST_F(GameAdTest, OverlayIsHiddenWhenCreatedAndTheControllerIsTheHouseAdPart) {
    withHouseVideos(1);
    buildOverlay();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(game::GameAdController::Instance, ad);
    EXPECT_EQ(game::VideoController::_instance, video);
    // The hook and the static instance must be the same object, so that ads requested through the
    // manager reach this video controller.
    EXPECT_EQ(game::AdManagerHooks::houseAds(), video);
}

TEST_F(GameAdTest, CloseStaysDisabledForFiveSecondsWhileTheRingFillsLinearly) {
    withHouseVideos(1);
    buildOverlay();
    cacheSample(1);
    video->showGameAd();
    step();
    ASSERT_TRUE(overlay->activeSelf());
    ASSERT_TRUE(video->player().isPlaying());
    // Read after the first frame of the show, so the measured time can be slightly off the tween's
    // own start; the fill tolerance allows for that.
    const double opened = clock().unscaledTime();
    // Below any possible fill, so the first reading passes even at 0.
    double lastFill = -1;
    // Stops two frames short of the limit so that rounding cannot put a still-disabled check on
    // the moment the button opens. The step(3) after the loop then crosses that moment.
    while (clock().unscaledTime() - opened < game::GameAdController::kCloseSeconds - 2 * kFrame) {
        const double t = clock().unscaledTime() - opened;
        EXPECT_FALSE(closeBtn->interactable()) << "at " << t << " s";
        // Linear: the ring is the elapsed share of 5 s (one frame of slack for the tween's start).
        EXPECT_NEAR(fill->fillAmount, t / 5.0, kFrame / 5.0 + 1e-4) << "at " << t << " s";
        EXPECT_GE(fill->fillAmount, lastFill);
        lastFill = fill->fillAmount;
        step();
    }
    EXPECT_FALSE(closeBtn->interactable());
    step(3);
    EXPECT_TRUE(closeBtn->interactable());
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    EXPECT_EQ(game::AdManagerHooks::houseAds(), video);
}

TEST_F(GameAdTest, ReopeningStartsTheRingAgain) {
    withHouseVideos(1);
    buildOverlay();
    cacheSample(1);
    video->showGameAd();
    // Six seconds is past the five-second wait, so the ring is full and the button enabled before
    // the overlay is closed. Reopening has to undo both.
    advanceSeconds(6);
    ASSERT_TRUE(closeBtn->interactable());
    ad->Close();
    video->showGameAd();
    step();
    EXPECT_FALSE(closeBtn->interactable());
    // One frame after reopening, the ring must be under 5%, which is a quarter of a second of the
    // five.
    EXPECT_LT(fill->fillAmount, 0.05f);
}

TEST_F(GameAdTest, PlaysTheCachedVideoAndTheNextTurnTakesTheNextOne) {
    withHouseVideos(2);
    buildOverlay();
    cacheSample(1);
    cacheSample(2);
    // The index is zero-based while cacheFile counts from 1, so index 0 plays cacheFile(1).
    ad->CurrentGameAdIndex = 0;
    video->showGameAd();
    step(30);
    EXPECT_TRUE(video->player().isPlaying());
    EXPECT_EQ(video->player().path(), cacheFile(1));
    EXPECT_GT(video->player().currentFrame().index, 0) << "the clip moves on with the frames";
    // Showing moves the manager's index to 1, but the overlay's own index follows only at the
    // LoadGameAd below. With two videos, the second show wraps the manager's index from 1 to 0.
    EXPECT_EQ(manager->GameAdIndex(), 1);
    EXPECT_EQ(mediation.count("show Primary"), 0);
    ad->Close();
    EXPECT_FALSE(overlay->activeSelf());
    // Closing also releases the clip, so nothing stays prepared behind the hidden overlay.
    EXPECT_FALSE(video->player().isPrepared());

    video->LoadGameAd();
    EXPECT_EQ(ad->CurrentGameAdIndex, 1);
    video->showGameAd();
    step();
    EXPECT_EQ(video->player().path(), cacheFile(2));
    EXPECT_EQ(manager->GameAdIndex(), 0) << "wraps round the list";
}

// A house video that cannot be played gives its turn to a network interstitial; no broken player.
TEST_F(GameAdTest, MissingOrDamagedCacheFallsBackToANetworkInterstitial) {
    struct Case {
        const char* name;
        const char* bytes;  // null: no file
    };
    for (const Case& c :
         {Case{"missing", nullptr}, Case{"damaged", "not a video at all"}, Case{"empty", ""}}) {
        SCOPED_TRACE(c.name);
        // Each case starts anew and removes the cache file, so neither a clip nor a count from the
        // case before can affect the result.
        freshInstall();
        std::filesystem::remove(cacheFile(1));
        withHouseVideos(1);
        buildOverlay();
        // A null pointer leaves the file missing, while an empty string creates a file of zero
        // bytes; the two are separate cases.
        if (c.bytes) houseads_test::writeFile(cacheFile(1), c.bytes);
        video->showGameAd();
        step(2);
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_FALSE(video->player().isPrepared());
        EXPECT_EQ(mediation.count("show Primary"), 1);
        EXPECT_EQ(manager->GameAdIndex(), 0) << "the unshown video keeps its turn";
    }
}

TEST_F(GameAdTest, ClickOpensTheStoreLinkOfTheShownVideo) {
    withHouseVideos(2);
    buildOverlay();
    cacheSample(2);
    // Index 1 is the second video, so the click must open game2 and not the first video's link.
    ad->CurrentGameAdIndex = 1;
    video->showGameAd();
    step();
    ad->GameAdClick();
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/game2"});
}

TEST_F(GameAdTest, DownloadCachesTheVideoOnceUnderItsSavedName) {
    testing_support::LogLines log;
    withHouseVideos(2);
    buildOverlay();
    const std::string bytes = houseads_test::readFile(houseads_test::sampleVideo(2));
    // This only registers the answer; the file appears once deliver has run.
    http.respond("https://cdn.test/house1.mp4", 200, bytes, "video/mp4");
    video->LoadGameAd();
    EXPECT_FALSE(std::filesystem::exists(cacheFile(1))) << "the download answers on a later poll";
    deliver();
    ASSERT_TRUE(std::filesystem::exists(cacheFile(1)));
    EXPECT_EQ(houseads_test::readFile(cacheFile(1)), bytes);
    EXPECT_TRUE(log.has("------------ Video Controller DownloadVideo path=" + cacheFile(1).string()));
    EXPECT_TRUE(log.has("*************************************  Download Success bytes length=" +
                        std::to_string(bytes.size())));

    // The first download's request is dropped from the log, so an empty log below proves that the
    // second load used the cached file.
    http.clearLog();
    video->LoadGameAd();
    deliver();
    EXPECT_TRUE(http.requests().empty());
    EXPECT_TRUE(log.has("---------------------------------- file already exist"));

    // The downloaded file plays.
    video->showGameAd();
    step();
    EXPECT_TRUE(video->player().isPlaying());
}

TEST_F(GameAdTest, FailedDownloadLeavesNoFileAndTheTurnFallsBack) {
    testing_support::LogLines log;
    withHouseVideos(1);
    buildOverlay();
    // The error response has a body, which must not be saved as if it were the video.
    http.respond("https://cdn.test/house1.mp4", 404, "gone");
    video->LoadGameAd();
    deliver();
    EXPECT_TRUE(log.has("****************** Video download error"));
    EXPECT_FALSE(std::filesystem::exists(cacheFile(1)));
    video->showGameAd();
    step();
    EXPECT_EQ(mediation.count("show Primary"), 1);
}

TEST_F(GameAdTest, AnUnsafeSavedNameIsNeverDownloadedOrPlayed) {
    withHouseVideos(1);
    buildOverlay();
    // Replaces the name saved by withHouseVideos with one that would resolve to a file one level
    // above the data directory.
    game::Prefs::set(game::SavedKeys::gameVideoFileName(1), "../escape.MP4");
    // A good response is ready, so the empty request log shows that the name was refused before
    // any download, not that the download failed.
    http.respond("https://cdn.test/house1.mp4", 200, "bytes", "video/mp4");
    video->LoadGameAd();
    deliver();
    EXPECT_TRUE(http.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path() / "escape.MP4"));
    video->showGameAd();
    step();
    EXPECT_FALSE(overlay->activeSelf());
}

// The orchestrator's own turn: rotation code 5 downloads at the request and plays at the show.
TEST_F(GameAdTest, TheOrchestratorsHouseVideoTurnDownloadsThenPlays) {
    withHouseVideos(1);
    buildOverlay();
    http.respond("https://cdn.test/house1.mp4", 200, houseads_test::readFile(houseads_test::sampleVideo(1)),
                 "video/mp4");
    // A rotation of one entry with the index at 0 leaves the house video as the only possible
    // turn.
    manager->settings.RotationAdsList = {5};
    manager->AdIndexAtRAdsList = 0;
    // Moves the clock past the start delay and puts the last ad far in the past, so that neither
    // wait can hold back the request.
    advanceSeconds(manager->settings.AdStartdelay + 1.0);
    manager->settings.LastAdShownTime = -1000;
    manager->RequestAdWithDelay();
    // The file has to be in the cache before ShowAd, otherwise the turn would fall back to a
    // network ad.
    deliver();
    ASSERT_TRUE(std::filesystem::exists(cacheFile(1)));
    manager->ShowAd();
    step();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(video->player().isPlaying());
}

}  // namespace
