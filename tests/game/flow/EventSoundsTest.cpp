// What a player hears as the shipped levels and pages play: every event on the screen has its
// sound. The sound runs silent in tests, but its sources play and time their clips as with a card,
// so listening is watching which clip each source plays, frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileProbe.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "feedback/SoundManager.h"
#include "levelplay/GameManager.h"
#include "screens/ScreenPages.h"
#include "screens/UiHandler.h"
#include "state/LevelPlayState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/LevelScript.h"

namespace flow_test {
namespace {

class EventSoundsTest : public FlowSceneTest {
  protected:
    void openLevel(int level) {
        relaunch();
        if (level != 1) game::Prefs::set(game::SavedKeys::challengesDone, level);
        loadScene("MainGame_New");
        step();
        ASSERT_TRUE(leavePageOverLevel(false));
    }
    // Plays one of the level's own scripts ("winScript", "loseScript") through the input.
    void playScript(const std::string& property) {
        engine::GameObject* level = testing_support::currentLevel();
        ASSERT_NE(level, nullptr);
        std::string error;
        auto script = engine::InputScript::parse(testing_support::levelMapProperty(level->name(), property),
                                                 property, error);
        ASSERT_TRUE(script) << error;
        runtime().input().playScript(std::move(*script), [this](std::string_view name) {
            return testing_support::levelObjectOnCanvas(std::string(name));
        });
    }
    // Every clip a source of the scene's sound player plays in this frame.
    void listen() {
        game::SoundManager* sound = game::SoundManager::instance();
        if (!sound) return;
        for (const engine::AudioSource* s :
             {sound->source1.get(), sound->source2.get(), sound->source3.get(), sound->source4.get()})
            if (s && s->isPlaying() && s->clip())
                heard.insert(std::filesystem::path(s->clip()->path()).filename().string());
    }
    bool listenUntil(const std::function<bool()>& done, double seconds) {
        return advanceUntil(
            [&] {
                listen();
                return done();
            },
            seconds);
    }
    void listenFor(double seconds) {
        listenUntil([] { return false; }, seconds);
    }
    std::string heardList() const {
        std::string out;
        for (const auto& h : heard) out += h + " ";
        return out;
    }

    std::set<std::string> heard;
};

TEST_F(EventSoundsTest, EveryHazardAndContraptionOfTheLevelsIsHeard) {
    struct Case {
        const char* what;
        int level;
        const char* script;
        const char* sound;
    };
    const std::vector<Case> cases = {
        {"a bomb goes off on the crab", 15, "winScript", "bomb.wav"},
        {"a bomb lands on the fish", 4, "loseScript", "bomb.wav"},
        {"the stone breaks the glass floor", 5, "winScript", "glass.wav"},
        {"the stone presses the floor button", 11, "winScript", "plate.wav"},
        {"the crab sets off when its pin is out", 3, "loseScript", "crab_walk.wav"},
        {"the spikes come down on the crab", 16, "winScript", "crab_hurt.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        openLevel(c.level);
        playScript(c.script);
        listenUntil([&] { return heard.count(c.sound) > 0; }, 15);
        EXPECT_EQ(heard.count(c.sound), 1u) << "heard: " << heardList();
    }
}

TEST_F(EventSoundsTest, TheRewardsOfACompleteAreHeardKeyCoinsUnlockAndChest) {
    // Two keys saved already: the third complete earns the third, which opens the chests; the
    // fifth fills the fish bar and unlocks a fish.
    game::Prefs::set(game::SavedKeys::keysCollected, 2);
    loadScene("MainGame_New");
    constexpr int kLevels = 5;
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(leavePageOverLevel(false));
        const int completes = game::LevelPlayState::completesCount;
        playLevelScript("winScript");
        ASSERT_TRUE(listenUntil(
            [&] {
                return game::LevelPlayState::completesCount > completes &&
                       pageShown(game::GameManager::kLevelCompletePage);
            },
            30));
        listenFor(5);  // the counters run
        EXPECT_EQ(heard.count("coin_tick.wav"), 1u) << "the coins count silently; heard: " << heardList();
        if (level == 3) {
            EXPECT_EQ(heard.count("key.wav"), 1u) << "the third complete's key; heard: " << heardList();
        }
        if (level < kLevels) {
            heard.erase("coin_tick.wav");
            ASSERT_TRUE(recordNextLevel());
        }
    }
    EXPECT_EQ(heard.count("unlock.wav"), 1u) << "a new fish; heard: " << heardList();

    auto* ui = game::UiHandler::instance();
    ASSERT_TRUE(ui && ui->complete.chestBtn && ui->complete.chestBtn->activeInHierarchy());
    ASSERT_TRUE(recordLeaveFishUnlock());
    ASSERT_TRUE(tapWhenReady(ui->complete.chestBtn->name()));
    ASSERT_TRUE(tapWhenReady("Chest2"));
    listenFor(1);
    EXPECT_EQ(heard.count("chest.wav"), 1u) << "heard: " << heardList();
}

// The menu and the levels each loop a tune of their own, long enough not to be heard repeating
// every few seconds, in stereo.
TEST_F(EventSoundsTest, EachSceneLoopsALongStereoTuneOfItsOwn) {
    std::set<std::string> tunes;
    for (const char* scene : {"Menu", "MainGame_New"}) {
        SCOPED_TRACE(scene);
        relaunch();
        loadScene(scene);
        step();
        advanceSeconds(0.5);
        game::SoundManager* sound = game::SoundManager::instance();
        ASSERT_NE(sound, nullptr);
        const engine::AudioSource& music = *sound->musicSources.at(0);
        ASSERT_TRUE(music.isPlaying() && music.clip());
        EXPECT_TRUE(music.loop());
        const auto file = engine::AudioFileProbe::probe(music.clip()->path());
        ASSERT_TRUE(file.ok) << file.error;
        EXPECT_GE(file.durationSeconds, 60.0) << music.clip()->path();
        EXPECT_EQ(file.channels, 2) << music.clip()->path();
        tunes.insert(music.clip()->path());
    }
    EXPECT_EQ(tunes.size(), 2u) << "the menu and the levels play the same tune";
}

// Opening the level map from the main menu asks for the menu's music again: the tune goes on where
// it was and keeps looping, rather than starting over (and stopping after one pass).
TEST_F(EventSoundsTest, TheMenuTuneCarriesOnIntoTheLevelMap) {
    loadScene("Menu");
    step();
    ASSERT_TRUE(waitUntilTappable("PlayBtn"));
    advanceSeconds(3);
    const engine::AudioSource& music = *game::SoundManager::instance()->musicSources.at(0);
    const double before = music.playbackPosition();
    ASSERT_GT(before, 2.0);
    ASSERT_TRUE(tapObject("PlayBtn"));
    ASSERT_TRUE(advanceUntil([this] { return pageShown(game::ScreenPages::kLevelMapPage); }, 3));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(music.playbackPosition(), before) << "the tune started over";
    EXPECT_TRUE(music.loop());
}

}  // namespace
}  // namespace flow_test
