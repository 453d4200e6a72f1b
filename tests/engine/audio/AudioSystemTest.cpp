/*
 * Tests the audio system as a whole: opening the mixer or running silent without it, allowing one
 * holder at a time, handing channels to sources, and being destroyed before its sources and clips.
 * These tests build their systems themselves instead of using the shared fixture, because the
 * order in which systems are made and destroyed is what they check. With the dummy driver the
 * mixer runs in real time on its own thread.
 */
#include "AudioTestSupport.h"

#include <algorithm>
#include <cstdlib>

namespace audiotest {
namespace {

using testing_support::LogLines;

using engine::AudioSource;
using engine::AudioSystem;
using engine::LogLevel;

// A 0.5 s WAV in the temp folder for the length of one test.
struct HalfSecondWav {
    // The process id keeps test processes running side by side from writing and deleting the same
    // file.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("pinfish-audio-system-" + std::to_string(::getpid()) + ".wav");
    HalfSecondWav() { writeWav(path, 22050, 1, 16, 11025); }
    ~HalfSecondWav() { std::filesystem::remove(path); }
};

TEST(AudioSystem, AMixerThatCannotOpenWarnsOnceAndEverythingStillWorks) {
    HalfSecondWav wav;
    // Made before the system, because the warning comes while the system is being constructed.
    LogLines log;
    AudioSystem system(optionsFor(Mode::NoDevice));
    EXPECT_FALSE(system.isOpen());
    EXPECT_EQ(AudioSystem::instance(), &system);

    auto clip = system.load(wav.path.string());
    AudioSource s(system);
    s.setClip(clip);
    s.play();
    EXPECT_EQ(s.channel(), -1);
    // 40 frames are 0.67 s, longer than the clip, so the sound ends on time even with no channel.
    for (int i = 0; i < 40; ++i) system.update(1.0 / 60);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.has(LogLevel::Warning, "sound is off"));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST(AudioSystem, OpensTheDriverNamedInTheOptionsOrTheEnvironment) {
    {
        LogLines log;
        AudioSystem system(optionsFor(Mode::Dummy));
        EXPECT_TRUE(system.isOpen());
        EXPECT_EQ(system.driverName(), "dummy");
        EXPECT_EQ(log.count(LogLevel::Warning), 0);
    }
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from getenv may not survive the setenv below.
    const std::string saved = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        AudioSystem system;
        EXPECT_TRUE(system.isOpen());
        EXPECT_EQ(system.driverName(), "dummy");
    }
    // A variable that was not set is removed again instead of being left empty, so later tests see
    // the environment as it was.
    if (before) {
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
    AudioSystem::Options off;
    off.openDevice = false;
    LogLines log;
    AudioSystem silent(off);
    EXPECT_FALSE(silent.isOpen());
    EXPECT_EQ(log.count(LogLevel::Warning), 0) << "sound switched off on purpose is not a warning";
}

TEST(AudioSystem, OnlyOneSystemHoldsTheMixer) {
    HalfSecondWav wav;
    LogLines log;
    auto first = std::make_unique<AudioSystem>(optionsFor(Mode::Dummy));
    ASSERT_TRUE(first->isOpen());
    {
        // Refused with a warning while the first system holds the mixer, and destroyed at the end
        // of the block with the first one still open.
        AudioSystem second(optionsFor(Mode::Dummy));
        EXPECT_FALSE(second.isOpen());
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
    }
    // The second one closing must not close the first one's mixer.
    auto clip = first->load(wav.path.string());
    AudioSource s(*first);
    s.setClip(clip);
    s.play();
    EXPECT_TRUE(Mix_Playing(s.channel()));
    s.stop();
    // This releases the mixer, which lets the third system open it.
    first.reset();
    AudioSystem third(optionsFor(Mode::Dummy));
    EXPECT_TRUE(third.isOpen());
}

TEST(AudioSystem, SourcesGetChannelsOfTheirOwnBeyondTheInitialCount) {
    HalfSecondWav wav;
    auto options = optionsFor(Mode::Dummy);
    // Fewer channels than the five sources, so the system has to add more.
    options.channels = 2;
    AudioSystem system(options);
    ASSERT_TRUE(system.isOpen());
    auto clip = system.load(wav.path.string());
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < 5; ++i) {
        sources.push_back(std::make_unique<AudioSource>(system));
        sources.back()->setClip(clip);
        // Looping keeps the channels busy during the checks; a single 0.5 s pass could run out in
        // real time on the mixer's thread.
        sources.back()->setLoop(true);
        sources.back()->play();
    }
    std::vector<int> channels;
    for (auto& s : sources) {
        EXPECT_TRUE(Mix_Playing(s->channel())) << "channel " << s->channel();
        channels.push_back(s->channel());
    }
    // Sorting puts equal numbers side by side, which is the only place adjacent_find looks.
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(std::adjacent_find(channels.begin(), channels.end()), channels.end())
        << "no two share a channel";

    // A destroyed source frees its channel, silenced, for the next one.
    const int freed = sources[1]->channel();
    // Erasing the pointer destroys its source, so the channel number had to be read first.
    sources.erase(sources.begin() + 1);
    EXPECT_FALSE(Mix_Playing(freed));
    AudioSource next(system);
    next.setClip(clip);
    next.play();
    EXPECT_EQ(next.channel(), freed);
    for (auto& s : sources) EXPECT_TRUE(Mix_Playing(s->channel()));
}

TEST(AudioSystem, SourcesAndClipsMayOutliveTheSystem) {
    HalfSecondWav wav;
    auto system = std::make_unique<AudioSystem>(optionsFor(Mode::Dummy));
    auto clip = system->load(wav.path.string());
    auto s = std::make_unique<AudioSource>(*system);
    s->setClip(clip);
    s->setLoop(true);
    s->play();
    system.reset();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->channel(), -1);
    s->play();
    EXPECT_FALSE(s->isPlaying()) << "no system, no sound";
    // The mixer's data goes with the system, but the clip keeps its length.
    EXPECT_EQ(clip->chunk(), nullptr);
    EXPECT_NEAR(clip->durationSeconds(), 0.5, 0.002);
    // The source is destroyed after its system, so its clean-up must manage without one.
    s.reset();
}

}  // namespace
}  // namespace audiotest
