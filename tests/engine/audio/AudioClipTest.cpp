/*
 * Tests the loading of sound files: the length a clip reports, the sharing of one clip per file,
 * the outcome for unusable files, and the sounds the game ships. The fixture makes a scratch
 * folder, an audio system rooted in it and the clip half.wav, so the cache already holds an entry
 * when a test body starts. The tests write small files of known size, load them through the system
 * and compare what the clips report. The same bodies run with the dummy device and with none.
 */
#include "AudioTestSupport.h"

namespace audiotest {
namespace {

using engine::LogLevel;

class AudioClipTest : public AudioTest {};

TEST_P(AudioClipTest, ClipsReportTheirLength) {
    struct Case {
        const char* file;
        int rate, channels, bits, frames;
        double seconds;
    };
    // Seconds are frames divided by rate, whatever the channels and bits: 11025 / 22050 = 0.5, and
    // stereo 2000 / 8000 = 0.25.
    const Case cases[] = {
        {"mono16.wav", 22050, 1, 16, 11025, 0.5},
        {"stereo8.wav", 8000, 2, 8, 2000, 0.25},
        {"stereo16.wav", 44100, 2, 16, 4410, 0.1},
        {"long.wav", 16000, 1, 16, 16000 * 3, 3.0},
    };
    for (const Case& c : cases) {
        writeWav(dir / c.file, c.rate, c.channels, c.bits, c.frames);
        auto clip = system->load(c.file);
        ASSERT_TRUE(clip->isValid()) << c.file << ": " << clip->error();
        EXPECT_NEAR(clip->durationSeconds(), c.seconds, 0.002) << c.file;
        // A clip has mixer data only when a device is open; its length must be known either way,
        // because silent playback is timed by it.
        EXPECT_EQ(clip->chunk() != nullptr, device()) << c.file;
    }
    auto ogg = system->load(std::string(PINFISH_TEST_DATA) + "/audio/tone.ogg");
    ASSERT_TRUE(ogg->isValid()) << ogg->error();
    EXPECT_NEAR(ogg->durationSeconds(), 0.75, 0.002);
}

TEST_P(AudioClipTest, LoadsEachPathOnceAndUnloads) {
    // This count includes half.wav, which SetUp loaded, so neither load below may add to it.
    const std::size_t before = system->cachedClipCount();
    auto again = system->load((dir / "half.wav").string());  // absolute and relative name one file
    EXPECT_EQ(again.get(), half.get());
    EXPECT_EQ(system->load("./half.wav").get(), half.get());
    EXPECT_EQ(system->cachedClipCount(), before);

    system->unload("half.wav");
    // The entry goes from the cache although the fixture still holds the clip, so the next load
    // has to build a new object.
    EXPECT_EQ(system->cachedClipCount(), before - 1);
    auto fresh = system->load("half.wav");
    EXPECT_NE(fresh.get(), half.get());
    EXPECT_TRUE(fresh->isValid());
    // The old clip stays usable by whoever still holds it.
    EXPECT_NEAR(half->durationSeconds(), 0.5, 0.002);
}

TEST_P(AudioClipTest, BadFilesGiveAnErrorAndAClipThatPlaysNothing) {
    writeBytes(dir / "empty.wav", "");
    writeBytes(dir / "noise.wav", std::string(4000, '\x5a'));
    // The length 12 is given because the bytes contain zeros: built from the bare literal, the
    // string would end after five bytes.
    writeBytes(dir / "header-only.wav", std::string("RIFF\x04\0\0\0WAVE", 12));
    writeBytes(dir / "text.ogg", "this is not a sound\n");
    writeBytes(dir / "broken.ogg", "OggS" + std::string(200, '\x01'));
    // A folder with a sound's name exists on disk but cannot be read as a file, unlike
    // missing.wav, which is not there at all.
    std::filesystem::create_directories(dir / "folder.wav");
    const char* files[] = {"missing.wav", "empty.wav",  "noise.wav",  "header-only.wav",
                           "text.ogg",    "broken.ogg", "folder.wav", ""};

    const std::size_t cached = system->cachedClipCount();
    engine::AudioSource source(*system);
    for (const char* file : files) {
        // Cleared for each file, so that the count of one error below belongs to this load alone.
        log.clear();
        auto clip = system->load(file);
        ASSERT_NE(clip, nullptr) << file;
        EXPECT_FALSE(clip->isValid()) << file;
        EXPECT_FALSE(clip->error().empty()) << file;
        EXPECT_EQ(clip->durationSeconds(), 0.0) << file;
        EXPECT_EQ(clip->chunk(), nullptr) << file;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << file;
        if (*file) {
            EXPECT_TRUE(log.has(LogLevel::Error, file)) << "the error names the file: " << file;
        }

        source.setClip(clip);
        source.play();
        EXPECT_FALSE(source.isPlaying()) << file;
        source.playDelayed(0.1);
        EXPECT_FALSE(source.isPending()) << file;
        // Ten frames are 0.167 s, past the 0.1 s delay, so a delay wrongly accepted would have
        // come due by now.
        run(10);
        EXPECT_FALSE(source.isPlaying()) << file;
        EXPECT_FALSE(channelPlaying(source)) << file;
    }
    EXPECT_EQ(system->cachedClipCount(), cached) << "failures are not cached";

    // A file that was bad loads once it is fixed.
    writeWav(dir / "noise.wav", 22050, 1, 16, 2205);
    // This works without an unload because the failed load of the same name left nothing in the
    // cache.
    auto fixed = system->load("noise.wav");
    EXPECT_TRUE(fixed->isValid()) << fixed->error();
    EXPECT_NEAR(fixed->durationSeconds(), 0.1, 0.002);
}

TEST_P(AudioClipTest, EveryShippedSoundLoads) {
    struct Asset {
        const char* path;
        double minSeconds, maxSeconds;
    };
    const Asset assets[] = {
        {"sounds/splash.wav", 0.05, 2},
        {"sounds/sizzle.wav", 0.05, 2},
        {"sounds/pin.wav", 0.05, 2},
        {"sounds/happy.wav", 0.05, 2},
        {"sounds/sad.wav", 0.05, 2},
        {"sounds/button.wav", 0.02, 2},
        {"sounds/coin.wav", 0.05, 2},
        {"sounds/key.wav", 0.05, 2},
        {"sounds/unlock.wav", 0.05, 2},
        {"sounds/bomb.wav", 0.05, 2},
        {"sounds/glass.wav", 0.05, 2},
        {"sounds/crab_walk.wav", 0.05, 2},
        {"sounds/crab_hurt.wav", 0.05, 2},
        {"sounds/chest.wav", 0.05, 2},
        {"sounds/plate.wav", 0.05, 2},
        {"sounds/coin_tick.wav", 0.02, 2},
        // The menu and level tunes run a minute and more before they repeat; the jingles are short.
        {"music/menu.ogg", 60, 150},
        {"music/level.ogg", 60, 150},
        {"music/music1.wav", 8, 12},
        {"music/music2.wav", 8, 12},
    };
    std::uintmax_t musicBytes = 0;
    for (const Asset& a : assets) {
        // The full path is needed because the fixture's asset root is the scratch folder, not the
        // game's assets.
        const std::string path = std::string(PINFISH_ASSET_DIR) + "/" + a.path;
        auto clip = system->load(path);
        ASSERT_TRUE(clip->isValid()) << a.path << ": " << clip->error();
        EXPECT_GE(clip->durationSeconds(), a.minSeconds) << a.path;
        EXPECT_LE(clip->durationSeconds(), a.maxSeconds) << a.path;
        if (std::string_view(a.path).starts_with("music/")) musicBytes += std::filesystem::file_size(path);
    }
    // The long tunes are Ogg Vorbis and the jingles stored at the mixer's rate: the music stays
    // small beside the installed-size target.
    EXPECT_LT(musicBytes, 4000u * 1000u);
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioClipTest, testing::Values(Mode::Dummy, Mode::NoDevice), modeName);

}  // namespace
}  // namespace audiotest
