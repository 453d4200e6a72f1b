/*
 * Follows the full-screen house video from download to close: a clip is fetched into the cache,
 * shown in the overlay with a delayed close button, and replaced by a network interstitial when no
 * clip can play. Tests list the house videos, build the overlay, put clips in the cache or script
 * their answers, and then call the video controller. Playback and the close ring move on as step()
 * runs frames, and scripted downloads arrive through deliver(). The turn is an index from 0, while
 * cache files, saved names and addresses count from 1, so index 1 means house2.
 */
#include <gtest/gtest.h>

#include "HouseAdsTestSupport.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "feedback/SoundManager.h"
#include "state/LogText.h"

namespace {

using houseads_test::HouseAdsFixture;

class GameAdTest : public HouseAdsFixture {};

TEST_F(GameAdTest, OverlayIsHiddenWhenCreatedAndTheControllerIsTheHouseAdPart) {
    withHouseVideos(1);
    buildOverlay();
    EXPECT_FALSE(overlay->activeSelf());
    // Both controllers have to be reachable although the overlay is still hidden. The
    // orchestrator's hook holds the video controller and not the overlay's own one.
    EXPECT_EQ(game::GameAdController::instance(), ad);
    EXPECT_EQ(game::VideoController::instance(), video);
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
    const double opened = clock().unscaledTime();
    // Starts below any real fill, so a first reading of zero passes the check that the ring does
    // not run backwards.
    double lastFill = -1;
    // Stops two frames short of five seconds, because at the boundary itself rounding could put
    // the button in either state. The button is checked once more after the loop, and the three
    // steps that follow carry the time safely past the end.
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
    // Six seconds is past the five-second wait, so the overlay is reopened from a full ring and an
    // enabled button, the state that must not carry over.
    advanceSeconds(6);
    ASSERT_TRUE(closeBtn->interactable());
    ad->Close();
    video->showGameAd();
    step();
    EXPECT_FALSE(closeBtn->interactable());
    EXPECT_LT(fill->fillAmount, 0.05f);
}

TEST_F(GameAdTest, PlaysTheCachedVideoAndTheNextTurnTakesTheNextOne) {
    withHouseVideos(2);
    buildOverlay();
    cacheSample(1);
    cacheSample(2);
    ad->CurrentGameAdIndex = 0;
    video->showGameAd();
    step(30);
    EXPECT_TRUE(video->player().isPlaying());
    EXPECT_EQ(video->player().path(), cacheFile(1));
    EXPECT_GT(video->player().currentFrame().index, 0) << "the clip moves on with the frames";
    // The turn moves on when a clip is shown, not when it is closed, so the index already points
    // at the second video here.
    EXPECT_EQ(manager->GameAdIndex(), 1);
    EXPECT_EQ(mediation.count("show Primary"), 0);
    ad->Close();
    EXPECT_FALSE(overlay->activeSelf());
    // Closing releases the clip as well as hiding the overlay.
    EXPECT_FALSE(video->player().isPrepared());

    video->LoadGameAd();
    video->showGameAd();
    step();
    EXPECT_EQ(video->player().path(), cacheFile(2));
    EXPECT_EQ(manager->GameAdIndex(), 0) << "wraps round the list";
    // The turn has already wrapped to the first video, yet the tap must open the second game's
    // page: the link belongs to the clip on screen, not to the current index.
    ad->GameAdClick();
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/game2"})
        << "the second game's page";
}

// A house video that cannot be played gives its turn to a network interstitial; no broken player.
// One not cached yet keeps the next turn (its download may be on the way); a cached file that does
// not open is deleted with its saved name, and the next video has the next turn.
TEST_F(GameAdTest, MissingOrDamagedCacheFallsBackToANetworkInterstitial) {
    struct Case {
        const char* name;
        const char* bytes;  // null: no file
        bool keepsTurn;
    };
    // A null pointer writes no file at all, while the empty string writes a file of zero bytes;
    // the second counts as damaged and loses its turn.
    for (const Case& c : {Case{"missing", nullptr, true}, Case{"damaged", "not a video at all", false},
                          Case{"empty", "", false}}) {
        SCOPED_TRACE(c.name);
        // Each round starts from a fresh install, so a cleared name or a moved turn from the round
        // before cannot decide the result.
        freshInstall();
        std::filesystem::remove(cacheFile(1));
        // There are two videos but the second is not cached, so the turn finds nothing to play
        // even after a damaged first clip has been dropped.
        withHouseVideos(2);
        buildOverlay();
        if (c.bytes) houseads_test::writeFile(cacheFile(1), c.bytes);
        video->showGameAd();
        step(2);
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_FALSE(video->player().isPrepared());
        EXPECT_EQ(mediation.count("show Primary"), 1);
        EXPECT_EQ(manager->GameAdIndex(), c.keepsTurn ? 0 : 1);
        EXPECT_FALSE(std::filesystem::exists(cacheFile(1)));
        EXPECT_EQ(game::Prefs::get(game::SavedKeys::gameVideoFileName(1)), c.keepsTurn ? "house1.MP4" : "");
    }
}

// The turn goes round the list past every clip that does not open, to the first that plays.
TEST_F(GameAdTest, ADamagedCachedClipGivesTheSameTurnToTheNextCachedOne) {
    withHouseVideos(3);
    buildOverlay();
    houseads_test::writeFile(cacheFile(2), "<html>gone</html>");
    houseads_test::writeFile(cacheFile(3), "");
    cacheSample(1);
    // The turn starts at the second video. Indexes 1 and 2 fail to open, the search wraps to index
    // 0 and plays the first video, and the next turn is then 1 again.
    ad->CurrentGameAdIndex = 1;
    video->showGameAd();
    step();
    ASSERT_TRUE(video->player().isPlaying());
    EXPECT_EQ(video->player().path(), cacheFile(1));
    ad->GameAdClick();
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/game1"})
        << "a tap opens the link of the video shown";
    EXPECT_EQ(manager->GameAdIndex(), 1);
    EXPECT_EQ(mediation.count("show Primary"), 0);
    for (int k : {2, 3}) {
        EXPECT_FALSE(std::filesystem::exists(cacheFile(k))) << k;
        EXPECT_EQ(game::Prefs::get(game::SavedKeys::gameVideoFileName(k)), "") << k;
    }
    // The cleared ones are skipped at the next request, which needs nothing fetched.
    ad->Close();
    // The turn stands at the second video, whose saved name is now empty, as is the third's. The
    // request passes over both to the first one, which is already in the cache.
    video->LoadGameAd();
    deliver();
    EXPECT_TRUE(http.requests().empty());
    video->showGameAd();
    step();
    EXPECT_EQ(video->player().path(), cacheFile(1));
}

// Pictures that break off after the clip has opened: the overlay goes, the file and its name too.
TEST_F(GameAdTest, AClipThatBreaksOffWhilePlayingClosesAndIsDeleted) {
    withHouseVideos(1);
    buildOverlay();
    const std::string whole = houseads_test::readFile(houseads_test::sampleVideo(1));
    std::string damaged = whole;
    // Overwrites the middle third with a fixed pattern, so each run damages the clip in the same
    // way. The first third stays whole, which lets the clip open and show pictures before it
    // fails, and the file keeps its size.
    for (std::size_t i = whole.size() / 3; i < whole.size() * 2 / 3; ++i) damaged[i] = char(i * 7919 % 251);
    houseads_test::writeFile(cacheFile(1), damaged);
    video->showGameAd();
    step();
    ASSERT_TRUE(overlay->activeSelf()) << "its first pictures play";
    // This is less than the five seconds before the close button works, so the overlay can only
    // have gone because the clip broke off.
    advanceSeconds(3.5);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(video->player().isPrepared());
    EXPECT_FALSE(std::filesystem::exists(cacheFile(1)));
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::gameVideoFileName(1)), "");
}

// However the overlay goes (its close button, or hidden by a page switch's sweep), the clip and its
// sound go with it; the sound follows the sound switch while it plays.
TEST_F(GameAdTest, TheClipsSoundFollowsTheSoundSwitchAndEndsWithTheOverlay) {
    // No sound device is opened, so the test also runs on machines without one, while streams are
    // still created and counted.
    engine::AudioSystem::Options silent;
    silent.openDevice = false;
    engine::AudioSystem audio(silent);  // the live audio system the player reaches
    withHouseVideos(1);
    buildOverlay();
    cacheSample(1);
    // The second round reuses the same overlay and player, so it also shows that the clip and its
    // sound come back after the first ending.
    for (bool closeButton : {true, false}) {
        SCOPED_TRACE(closeButton ? "close button" : "hidden by a page switch");
        video->showGameAd();
        step(10);
        // The pointer is good only while the clip is open; after the overlay has gone, the test
        // asks the player again instead of using it.
        const engine::AudioStream* sound = video->player().sound();
        ASSERT_NE(sound, nullptr);
        EXPECT_GT(sound->framesQueued(), 0u);
        game::SoundManager::soundMuted = true;
        step();
        // framesQueued() is the running total handed over and queuedFrames() is what still waits
        // to be heard. Switching the sound off empties the second, and the total must then stand
        // still until the switch goes back.
        const auto handed = sound->framesQueued();
        EXPECT_EQ(sound->queuedFrames(), 0) << "switched off: silent at once";
        step(10);
        EXPECT_EQ(sound->framesQueued(), handed) << "and nothing more is handed over";
        // The switch is static and outlives the test, so it is put back before the round ends.
        game::SoundManager::soundMuted = false;
        step();
        EXPECT_GT(sound->framesQueued(), handed);
        if (closeButton)
            ad->Close();
        else
            overlay->setActive(false);
        // Hiding the overlay directly does not go through Close(), so one frame is given for the
        // clip and its stream to be let go.
        step();
        EXPECT_EQ(video->player().sound(), nullptr);
        EXPECT_EQ(audio.streamCount(), 0u);
    }
}

TEST_F(GameAdTest, ClickOpensTheStoreLinkOfTheShownVideo) {
    withHouseVideos(2);
    buildOverlay();
    // Only the second clip is cached, so the link opened below cannot come from the first video.
    cacheSample(2);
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
    // The second sample is served under the first video's address, so the comparison below shows
    // that the cached bytes are those of the answer.
    http.respond("https://cdn.test/house1.mp4", 200, bytes, "video/mp4");
    video->LoadGameAd();
    EXPECT_FALSE(std::filesystem::exists(cacheFile(1))) << "the download answers on a later poll";
    deliver();
    ASSERT_TRUE(std::filesystem::exists(cacheFile(1)));
    EXPECT_EQ(houseads_test::readFile(cacheFile(1)), bytes);
    EXPECT_TRUE(log.has(game::LogText::downloadVideoPath + cacheFile(1).string()));
    EXPECT_TRUE(log.has(game::LogText::videoDownloadSuccess + std::to_string(bytes.size())));

    // With the request log emptied, a repeated download would show up in the check below.
    http.clearLog();
    video->LoadGameAd();
    deliver();
    EXPECT_TRUE(http.requests().empty());
    EXPECT_TRUE(log.has(game::LogText::videoFileAlreadyExists));

    // The downloaded file plays.
    video->showGameAd();
    step();
    EXPECT_TRUE(video->player().isPlaying());
}

// What comes with status 200 must be a video the player opens before it is kept; anything else
// passes the turn to the next video, fetched at once, and the first keeps its name for a later try.
TEST_F(GameAdTest, ADownloadThatIsNotAVideoIsNotCachedAndTheNextVideoIsFetched) {
    const std::string video2 = houseads_test::readFile(houseads_test::sampleVideo(2));
    struct Case {
        const char* what;
        std::string body;
    };
    // The cut-off video loses only its last 5000 bytes, so it still begins like a good one and a
    // look at its first bytes would not be enough to refuse it.
    const Case cases[] = {
        {"an error page", "<!DOCTYPE html><html><body>Not found</body></html>"},
        {"a cut-off video", video2.substr(0, video2.size() - 5000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshInstall();
        for (int k : {1, 2}) std::filesystem::remove(cacheFile(k));
        withHouseVideos(2);
        buildOverlay();
        http.respond("https://cdn.test/house1.mp4", 200, c.body, "video/mp4");
        http.respond("https://cdn.test/house2.mp4", 200, video2, "video/mp4");
        video->LoadGameAd();
        // Two rounds are needed: the first brings the bad answer, whose refusal sends off the
        // request for the second video, and the next brings that one.
        deliver();
        deliver();
        EXPECT_FALSE(std::filesystem::exists(cacheFile(1)));
        EXPECT_TRUE(std::filesystem::exists(cacheFile(2)));
        // Goes through the whole folder, so a partial file is found under whatever name it was
        // left.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            EXPECT_NE(entry.path().extension(), ".part") << entry.path();
        EXPECT_EQ(game::Prefs::get(game::SavedKeys::gameVideoFileName(1)), "house1.MP4");
        EXPECT_EQ(manager->GameAdIndex(), 1);
        video->showGameAd();
        step();
        EXPECT_TRUE(video->player().isPlaying());
        EXPECT_EQ(video->player().path(), cacheFile(2));
        EXPECT_EQ(mediation.count("show Primary"), 0);
        EXPECT_EQ(manager->GameAdIndex(), 0) << "the first has the next turn again";
        ad->Close();
    }
}

TEST_F(GameAdTest, FailedDownloadLeavesNoFileAndTheTurnFallsBack) {
    testing_support::LogLines log;
    withHouseVideos(1);
    buildOverlay();
    // There is only one video, so after the failed download no other can take the turn and showing
    // it has to end at the network.
    http.respond("https://cdn.test/house1.mp4", 404, "gone");
    video->LoadGameAd();
    deliver();
    EXPECT_TRUE(log.has(game::LogText::videoDownloadError));
    EXPECT_FALSE(std::filesystem::exists(cacheFile(1)));
    video->showGameAd();
    step();
    EXPECT_EQ(mediation.count("show Primary"), 1);
}

TEST_F(GameAdTest, AnUnsafeSavedNameIsNeverDownloadedOrPlayed) {
    withHouseVideos(1);
    buildOverlay();
    // Replaced after the setup, because the list of videos brings its own saved name. The answer
    // scripted below would succeed, so only the refusal of the name can keep the request from
    // being sent.
    game::Prefs::set(game::SavedKeys::gameVideoFileName(1), "../escape.MP4");
    http.respond("https://cdn.test/house1.mp4", 200, "bytes", "video/mp4");
    video->LoadGameAd();
    deliver();
    EXPECT_TRUE(http.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path() / "escape.MP4"));
    // Showing must refuse the name on its own as well, without relying on the download having been
    // skipped.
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
    // With code 5 as the only entry and the rotation at its start, the next turn has to be the
    // house video.
    manager->settings.RotationAdsList = {5};
    manager->interstitials().rotationIndex = 0;
    // Waits one second beyond the starting delay, and the last ad is then put far in the past, so
    // that neither time limit holds the turn back.
    advanceSeconds(manager->settings.AdStartdelay + 1.0);
    manager->settings.LastAdShownTime = -1000;
    // Requesting only downloads. The clip has to be in the cache before takeTurn() below, since a
    // video that is not there yet would give its turn to a network ad.
    manager->interstitials().preloadNow();
    deliver();
    ASSERT_TRUE(std::filesystem::exists(cacheFile(1)));
    manager->interstitials().takeTurn();
    step();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(video->player().isPlaying());
}

}  // namespace
