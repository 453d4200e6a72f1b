/*
 * Pins down how SoundManager turns play, stop and mute calls into the state of its audio sources.
 * Tests build a manager through makeSoundManager, passing a function that sets fields where the
 * defaults don't fit, then move the engine on with step and look at the sources, clip names and
 * log. Music runs on musicSources and effects on source1 to source4, with clip tables picked by
 * index. The two mute flags are static, so they belong to no single manager and can be set before
 * one exists. instance() gives the latest manager made, until that one is destroyed.
 */
#include <gtest/gtest.h>

#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"
#include "state/LogText.h"
#include "state/SavedKeys.h"
#include "support/SoundTestSupport.h"

namespace economy_test {
namespace {

using game::SoundManager;
namespace clips = game::SoundClips;

using SoundManagerTest = SoundFixture;

TEST_F(SoundManagerTest, CreationSetsObjWritesTheStatusLineAndStartsMusicZeroLooping) {
    SoundManager* sm = makeSoundManager();
    EXPECT_EQ(SoundManager::instance(), sm);
    // The first argument is the mute flag and the second the saved music setting, which reads as 1
    // here although the test saved nothing.
    EXPECT_TRUE(log.has(game::LogText::musicState(false, 1)));
    ASSERT_EQ(sm->musicSources.size(), 1u);
    const engine::AudioSource& music = *sm->musicSources[0];
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop());
    EXPECT_EQ(music.bus(), engine::AudioBus::Music);
    EXPECT_EQ(clipName(&music), "level.ogg");
}

TEST_F(SoundManagerTest, StatusLineShowsTheMuteFlagAndSavedMusicAndMutedStartPlaysNothing) {
    // Both values must be in place before the manager is made, because the status line and the
    // start-up music are settled during creation.
    game::Prefs::set(game::SavedKeys::Music, 0);
    SoundManager::musicMuted = true;
    SoundManager* sm = makeSoundManager();
    EXPECT_TRUE(log.has(game::LogText::musicState(true, 0)));
    EXPECT_FALSE(sm->musicSources[0]->isPlaying());
    // Checking isPending as well rules out music that is merely waiting for a delay to run out.
    EXPECT_FALSE(sm->musicSources[0]->isPending());
}

TEST_F(SoundManagerTest, StartUpMusicFollowsItsFields) {
    SoundManager* delayed = makeSoundManager([](SoundManager& s) {
        s.PlayMusicLoop = false;
        s.bgMusicDelay = 0.5f;
    });
    engine::AudioSource& music = *delayed->musicSources[0];
    EXPECT_TRUE(music.isPending());
    EXPECT_FALSE(music.loop());
    step(20);  // 0.33 s
    EXPECT_FALSE(music.isPlaying());
    step(12);  // 0.53 s
    EXPECT_TRUE(music.isPlaying());

    // The delayed manager is still alive here, so this also covers two managers existing at once.
    SoundManager* quiet = makeSoundManager([](SoundManager& s) { s.PlayMusicDefault = false; });
    EXPECT_EQ(SoundManager::instance(), quiet) << "the latest player is the one reached";
    EXPECT_FALSE(quiet->musicSources[0]->isPlaying());
    EXPECT_FALSE(quiet->musicSources[0]->isPending());
}

TEST_F(SoundManagerTest, DestroyedPlayerIsNoLongerReachable) {
    SoundManager* first = makeSoundManager();
    SoundManager* second = makeSoundManager();
    // The older manager goes first. If its destruction cleared the instance without checking whose
    // it was, the second one would become unreachable while still alive.
    world().destroy(&first->gameObject());
    step();
    EXPECT_EQ(SoundManager::instance(), second) << "an older player going must not take the live one with it";
    world().destroy(&second->gameObject());
    step();
    EXPECT_EQ(SoundManager::instance(), nullptr);
}

// Two music sources are made so that the mute loops cover more than the one that plays. The test
// goes through a playing clip, mute, ignored requests, unmute and a working stop, in that order,
// since each stage starts from the state the last one left.
TEST_F(SoundManagerTest, MutedMusicIgnoresPlayAndStopAndUnmutingStartsMusicZeroLoopingAtOnce) {
    SoundManager* sm = makeSoundManager([](SoundManager& s) { s.musicSourceCount = 2; });
    engine::AudioSource& music = *sm->musicSources[0];
    // A clip other than entry zero, and not looping, so that the later checks can tell a fresh
    // start of music zero from a resume of what was cut.
    sm->PlayBgOf(clips::kMusicLevelComplete, false, 0);
    step(10);
    ASSERT_TRUE(music.isPlaying());

    sm->DisableMusic();
    EXPECT_TRUE(SoundManager::musicMuted);
    EXPECT_TRUE(log.has(game::LogText::musicDisabled));
    for (auto& s : sm->musicSources) {
        EXPECT_FALSE(s->enabled());
        EXPECT_TRUE(s->mute());
    }
    EXPECT_FALSE(music.isPlaying());

    // Pages keep asking for music while it is muted.
    sm->PlayBgOf(clips::kMusicSecond, true, 0);
    sm->PlayBgM(true, 0);
    sm->StopBgM();
    step(10);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.isPending());
    EXPECT_EQ(clipName(&music), "music2.wav") << "a muted request must not even change the clip";

    // Unmuting starts entry zero looping, whatever played before: the clip goes from music2.wav to
    // level.ogg although no request asked for that.
    sm->EnableMusic();
    EXPECT_FALSE(SoundManager::musicMuted);
    EXPECT_TRUE(log.has(game::LogText::musicEnabled));
    for (auto& s : sm->musicSources) {
        EXPECT_TRUE(s->enabled());
        EXPECT_FALSE(s->mute());
    }
    EXPECT_TRUE(music.isPlaying()) << "unmuting plays without waiting for a frame";
    EXPECT_TRUE(music.loop());
    EXPECT_EQ(clipName(&music), "level.ogg");
    EXPECT_FALSE(sm->musicSources[1]->isPlaying()) << "music plays on the first source only";

    sm->StopBgM();
    EXPECT_FALSE(music.isPlaying()) << "unmuted, stop works again";
}

TEST_F(SoundManagerTest, MutedEffectsGoQuietAtOnceAndPlayNothingUntilUnmuted) {
    SoundManager* sm = makeSoundManager([](SoundManager& s) {
        s.hasSource1 = false;  // a scene without source 1: mute and unmute skip it
        s.source4clips = {"sounds/coin.wav"};
    });
    ASSERT_EQ(sm->source1, nullptr);
    // Sources 2 and 3 are both made to play first, so the checks after muting see sounds being cut
    // and not just sources that were idle anyway.
    sm->PlaySource3Clip(clips::kFishVerySad, 0);
    sm->PlaySource2Clip(clips::kLavaMeetsWater, 0);
    step();
    ASSERT_TRUE(sm->source3->isPlaying());
    ASSERT_TRUE(sm->source2->isPlaying());

    sm->DisableSounds();
    EXPECT_TRUE(SoundManager::soundMuted);
    for (engine::AudioSource* s : {sm->source2.get(), sm->source3.get(), sm->source4.get()}) {
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FALSE(s->enabled());
        EXPECT_TRUE(s->mute());
    }
    EXPECT_TRUE(sm->musicSources[0]->isPlaying()) << "effects muting leaves music alone";

    // The requests made while muted must be dropped, not stored: the five steps would bring out a
    // sound that was merely put off. playButtonSound works on source 1, which is null in this
    // scene, so the call must also get by without it.
    sm->PlaySource2Clip(clips::kWaterGoalReached, 0);
    sm->PlaySource3Clip(clips::kPinPulled, 0);
    sm->PlaySource4Clip(0, 0);
    sm->playButtonSound(0);
    step(5);
    for (engine::AudioSource* s : {sm->source2.get(), sm->source3.get(), sm->source4.get()})
        EXPECT_FALSE(s->isPlaying() || s->isPending());

    sm->EnableSounds();
    EXPECT_FALSE(SoundManager::soundMuted);
    EXPECT_FALSE(sm->source3->isPlaying()) << "unmuting does not bring back the cut sound";
    // A new request after unmuting must sound, which needs the source both enabled and no longer
    // muted; clearing the static flag alone would not be enough.
    sm->PlaySource3Clip(clips::kPinPulled, 0);
    EXPECT_TRUE(sm->source3->isPlaying());
    EXPECT_FALSE(sm->source3->mute());
    EXPECT_EQ(clipName(sm->source3.get()), "pin.wav");
}

// The sound flag blocks the stop calls as well as the play calls, while IsSource2Playing and
// setPitch work regardless of it.
TEST_F(SoundManagerTest, MutedEffectsIgnoreStopsButStillAnswerIsPlayingAndTakePitch) {
    SoundManager* sm = makeSoundManager([](SoundManager& s) { s.source4clips = {"sounds/coin.wav"}; });
    SoundManager::soundMuted = true;  // flag set, sources untouched: as in a scene made after muting
    // The sources are driven directly because the manager's own play calls do nothing while the
    // flag is set.
    sm->source2->setClip(audio->load("sounds/sizzle.wav"));
    sm->source2->play();
    sm->source4->setClip(audio->load("sounds/coin.wav"));
    sm->source4->play();
    sm->StopSource2();
    sm->stopSource4();
    EXPECT_TRUE(sm->source2->isPlaying());
    EXPECT_TRUE(sm->source4->isPlaying());
    EXPECT_TRUE(sm->IsSource2Playing());
    sm->setPitch(1.5f);
    EXPECT_FLOAT_EQ(sm->source4->pitch(), 1.5f);

    // With the flag cleared the very same stop calls take effect, which shows that the flag, and
    // not the state of the sources, held them back.
    SoundManager::soundMuted = false;
    sm->StopSource2();
    sm->stopSource4();
    EXPECT_FALSE(sm->IsSource2Playing());
    EXPECT_FALSE(sm->source4->isPlaying());
}

// A request for source 4 is dropped while it is busy, even when it names another clip, so repeated
// calls can't make the sound stutter. Source 3 does the opposite and cuts over to the newest
// request.
TEST_F(SoundManagerTest, SourceFourDoesNotRestartWhilePlaying) {
    SoundManager* sm = makeSoundManager([](SoundManager& s) {
        s.source4clips = {"sounds/unlock.wav", "sounds/coin.wav"};
    });
    engine::AudioSource& bike = *sm->source4;
    sm->PlaySource4Clip(0, 0);
    // Six steps of 1/60 s are about 0.1 s, enough to move the position clear of zero so that a
    // restart would show.
    step(6);
    const double position = bike.playbackPosition();
    ASSERT_GT(position, 0.05);
    sm->PlaySource4Clip(1, 0);
    EXPECT_EQ(clipName(&bike), "unlock.wav");
    EXPECT_DOUBLE_EQ(bike.playbackPosition(), position);

    // Runs the first clip out; once the source is idle, the request that was refused above is
    // accepted.
    step(framesFor(lengthOf("sounds/unlock.wav")));
    ASSERT_FALSE(bike.isPlaying());
    sm->PlaySource4Clip(1, 0);
    EXPECT_TRUE(bike.isPlaying());
    EXPECT_EQ(clipName(&bike), "coin.wav");
}

TEST_F(SoundManagerTest, SourceThreeIsReplacedByTheNextSound) {
    SoundManager* sm = makeSoundManager();
    engine::AudioSource& ui = *sm->source3;
    sm->PlaySource3Clip(clips::kPinPulled, 0);
    step(4);
    ASSERT_TRUE(ui.isPlaying());
    // The position has to be past zero before the second request, or the check for 0.0 below would
    // pass without any restart.
    ASSERT_GT(ui.playbackPosition(), 0.05);
    sm->PlaySource3Clip(clips::kPinPulled, 0);  // a second pin pulled at once
    EXPECT_TRUE(ui.isPlaying());
    EXPECT_DOUBLE_EQ(ui.playbackPosition(), 0.0) << "the new pin sound starts from the top";

    step(2);
    sm->PlaySource3Clip(clips::kFishHappy, 0);
    EXPECT_EQ(clipName(&ui), "happy.wav");
    EXPECT_DOUBLE_EQ(ui.playbackPosition(), 0.0);
}

TEST_F(SoundManagerTest, EffectDelayRunsOnGameTime) {
    SoundManager* sm = makeSoundManager();
    sm->PlaySource3Clip(clips::kButton, 0.25f);
    EXPECT_TRUE(sm->source3->isPending());
    // At time scale 0 the 60 steps pass about a second of real time, four times the delay, yet no
    // game time. After that 16 steps give 16/60 = 0.27 s, just over the 0.25 s asked for.
    clock().setTimeScale(0);
    step(60);
    EXPECT_TRUE(sm->source3->isPending()) << "a paused game holds the delay";
    clock().setTimeScale(1);
    step(16);
    EXPECT_TRUE(sm->source3->isPlaying());
}

TEST_F(SoundManagerTest, LavaSoundIsSkippedWhileSourceTwoPlays) {
    SoundManager* sm = makeSoundManager();
    // What a lava drop does when it touches water.
    auto lavaTouchesWater = [] {
        // The caller does the guarding: it asks IsSource2Playing first and makes no request while
        // the source is busy. The check on instance() comes first so that a scene without a
        // manager is no error.
        if (SoundManager::instance() && !SoundManager::instance()->IsSource2Playing())
            SoundManager::instance()->PlaySource2Clip(clips::kLavaMeetsWater, 0);
    };
    EXPECT_FALSE(sm->IsSource2Playing());
    lavaTouchesWater();
    EXPECT_TRUE(sm->IsSource2Playing());
    EXPECT_EQ(clipName(sm->source2.get()), "sizzle.wav");
    step(10);
    const double position = sm->source2->playbackPosition();
    lavaTouchesWater();
    EXPECT_DOUBLE_EQ(sm->source2->playbackPosition(), position) << "the second drop must not restart it";

    // Steps for the clip's whole length on top of the ten already taken, so it has surely ended.
    step(framesFor(lengthOf("sounds/sizzle.wav")));
    EXPECT_FALSE(sm->IsSource2Playing()) << "source 2 ends with its clip, on the engine clock";
    lavaTouchesWater();
    EXPECT_TRUE(sm->IsSource2Playing());
}

// Each play operation with an index outside its table: nothing starts and what plays goes on.
TEST_F(SoundManagerTest, OutOfRangeClipPlaysNothing) {
    // One play operation with what is needed to test it: a name for failure messages, the call,
    // the source it plays on and the size of its table. The members take the manager as an
    // argument because the table of operations is built before the manager is.
    struct Op {
        const char* name;
        std::function<void(SoundManager&, int)> play;
        std::function<engine::AudioSource*(SoundManager&)> source;
        std::function<std::size_t(SoundManager&)> size;
    };
    const std::vector<Op> ops = {
        {"PlayBgOf", [](SoundManager& s, int i) { s.PlayBgOf(i, true, 0); },
         [](SoundManager& s) { return s.musicSources[0].get(); },
         [](SoundManager& s) { return s.bg_music_clip.size(); }},
        {"PlaySource1Clip", [](SoundManager& s, int i) { s.PlaySource1Clip(i, 0); },
         [](SoundManager& s) { return s.source1.get(); },
         [](SoundManager& s) { return s.source1clips.size(); }},
        {"playButtonSound", [](SoundManager& s, int i) { s.playButtonSound(i); },
         [](SoundManager& s) { return s.source1.get(); },
         [](SoundManager& s) { return s.source1clips.size(); }},
        {"PlaySource2Clip", [](SoundManager& s, int i) { s.PlaySource2Clip(i, 0); },
         [](SoundManager& s) { return s.source2.get(); },
         [](SoundManager& s) { return s.source2clips.size(); }},
        {"PlaySource3Clip", [](SoundManager& s, int i) { s.PlaySource3Clip(i, 0); },
         [](SoundManager& s) { return s.source3.get(); },
         [](SoundManager& s) { return s.source3clips.size(); }},
        {"PlaySource4Clip", [](SoundManager& s, int i) { s.PlaySource4Clip(i, 0); },
         [](SoundManager& s) { return s.source4.get(); },
         [](SoundManager& s) { return s.source4clips.size(); }},
    };
    // Start-up music is off so that the music source is idle when its turn comes. The short tables
    // keep the bounds easy to follow: source 4 has two entries, so it is tried with -1, 2 and 7,
    // and then with 1 as the last valid index.
    SoundManager* sm = makeSoundManager([](SoundManager& s) {
        s.PlayMusicDefault = false;
        s.source1clips = {"sounds/key.wav"};
        s.source4clips = {"sounds/coin.wav", "sounds/unlock.wav"};
    });
    for (const Op& op : ops) {
        engine::AudioSource* source = op.source(*sm);
        ASSERT_NE(source, nullptr) << op.name;
        const int size = int(op.size(*sm));
        ASSERT_GT(size, 0) << op.name;
        for (int index : {-1, size, size + 5}) {
            source->stop();
            // With the clip cleared, a bad index that still assigned one would be caught even if
            // nothing started to play.
            source->setClip(nullptr);
            op.play(*sm, index);
            step();
            EXPECT_FALSE(source->isPlaying() || source->isPending()) << op.name << " index " << index;
            EXPECT_EQ(source->clip(), nullptr) << op.name << " index " << index;
        }
        // The last entry is in range and plays.
        op.play(*sm, size - 1);
        EXPECT_TRUE(source->isPlaying()) << op.name;
        // Moves the sound off its start, so that a restart by the bad index would change the
        // position compared below.
        step(3);
        const double position = source->playbackPosition();
        op.play(*sm, size);
        EXPECT_TRUE(source->isPlaying()) << op.name << ": a bad index leaves the current sound";
        EXPECT_DOUBLE_EQ(source->playbackPosition(), position) << op.name;
        source->stop();
    }
}

// Ties each clip constant to its file, so reordering a table without its constants fails here.
// at() throws when a constant lies outside its table, where [] would read past the end.
TEST_F(SoundManagerTest, DefaultTablesMatchTheClipNamesAndLoad) {
    SoundManager* sm = makeSoundManager();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {sm->bg_music_clip.at(clips::kMusicMain), "music/level.ogg"},
        {sm->bg_music_clip.at(clips::kMusicSecond), "music/music1.wav"},
        {sm->bg_music_clip.at(clips::kMusicLevelComplete), "music/music2.wav"},
        {sm->source2clips.at(clips::kWaterGoalReached), "sounds/splash.wav"},
        {sm->source2clips.at(clips::kLavaMeetsWater), "sounds/sizzle.wav"},
        {sm->source3clips.at(clips::kButton), "sounds/button.wav"},
        {sm->source3clips.at(clips::kPinPulled), "sounds/pin.wav"},
        {sm->source3clips.at(clips::kFishHappy), "sounds/happy.wav"},
        {sm->source3clips.at(clips::kFishVerySad), "sounds/sad.wav"},
        {sm->source1clips.at(clips::kBombBlast), "sounds/bomb.wav"},
        {sm->source1clips.at(clips::kGlassBreaks), "sounds/glass.wav"},
        {sm->source1clips.at(clips::kCrabSetsOff), "sounds/crab_walk.wav"},
        {sm->source1clips.at(clips::kCrabBeaten), "sounds/crab_hurt.wav"},
        {sm->source1clips.at(clips::kKeyCollected), "sounds/key.wav"},
        {sm->source1clips.at(clips::kFishUnlocked), "sounds/unlock.wav"},
        {sm->source1clips.at(clips::kChestOpens), "sounds/chest.wav"},
        {sm->source1clips.at(clips::kPlatePressed), "sounds/plate.wav"},
        {sm->source4clips.at(clips::kCoinCount), "sounds/coin_tick.wav"},
    };
    for (auto& [path, want] : expected) {
        EXPECT_EQ(path, want);
        // A right path is not enough: the file must also decode and have a length, or the game
        // would be silent at that spot.
        auto clip = audio->load(path);
        EXPECT_TRUE(clip->isValid()) << path << ": " << clip->error();
        EXPECT_GT(clip->durationSeconds(), 0.0) << path;
    }
    // The sizes catch an entry added to a table without a matching row in the list above.
    EXPECT_EQ(sm->source1clips.size(), 8u) << "every source 1 entry is named above";
    EXPECT_EQ(sm->source4clips.size(), 1u);
}

TEST_F(SoundManagerTest, BadClipIsReportedOnceAndPlaysNothing) {
    SoundManager* sm = makeSoundManager([](SoundManager& s) { s.source2clips = {"sounds/no-such.wav"}; });
    // Counts the log lines that name the missing file; each find comparison adds 0 or 1.
    auto errors = [&] {
        int n = 0;
        for (auto& l : log.lines) n += l.find("no-such.wav") != std::string::npos;
        return n;
    };
    // The count is already 1 before any play call, so loading happens at creation and not at first
    // use.
    EXPECT_EQ(errors(), 1) << "reported when the scene loads";
    sm->PlaySource2Clip(0, 0);
    sm->PlaySource2Clip(0, 0);
    EXPECT_FALSE(sm->IsSource2Playing());
    // Two failed plays add no line, so a sound asked for often can't flood the log.
    EXPECT_EQ(errors(), 1);

    // A table changed after creation loads its new entry.
    sm->source2clips[0] = "sounds/splash.wav";
    // The changed path is picked up at the play call, with no need to make the manager again.
    sm->PlaySource2Clip(0, 0);
    EXPECT_TRUE(sm->IsSource2Playing());
}

TEST_F(SoundManagerTest, WithoutAnAudioSystemThePlayerIsSilentAndSafe) {
    testing_support::EngineFixture::TearDown();  // drop the fixture's engine and its audio
    // The new engine gets no audio system, so the manager made next has no sources: the music list
    // is empty and source3 is null.
    engine_ = std::make_unique<engine::Engine>();
    SoundManager* sm = makeSoundManager();
    EXPECT_EQ(SoundManager::instance(), sm);
    EXPECT_TRUE(sm->musicSources.empty());
    EXPECT_EQ(sm->source3, nullptr);
    // The play, mute and unmute calls must each cope with absent sources. Each disable is paired
    // with its enable, which also leaves the static mute flags cleared.
    sm->PlayBgM(true, 0);
    sm->PlaySource3Clip(clips::kPinPulled, 0);
    sm->DisableMusic();
    sm->EnableMusic();
    sm->DisableSounds();
    sm->EnableSounds();
    EXPECT_FALSE(sm->IsSource2Playing());
    EXPECT_TRUE(log.has(game::LogText::noAudioSystem));
}

}  // namespace
}  // namespace economy_test
