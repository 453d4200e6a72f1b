#pragma once
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "support/LogLines.h"

namespace audiotest {

// Every audio test runs twice: with the dummy driver (the mixer is open, a thread renders in real
// time) and with a driver that does not exist (the mixer cannot open, the system runs silent).
enum class Mode { Dummy, NoDevice };

inline std::string modeName(const testing::TestParamInfo<Mode>& info) {
    return info.param == Mode::Dummy ? "DummyDriver" : "NoDevice";
}

inline engine::AudioSystem::Options optionsFor(Mode mode) {
    engine::AudioSystem::Options o;
    o.driver = mode == Mode::Dummy ? "dummy" : "no-such-audio-driver";
    return o;
}

// A PCM WAV of FRAMES frames; the samples are a quiet saw so the file is real sound.
inline void writeWav(const std::filesystem::path& path, int rate, int channels, int bits, int frames) {
    const int bytesPerSample = bits / 8;
    const std::uint32_t dataBytes = std::uint32_t(frames * channels * bytesPerSample);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * channels * bytesPerSample));
    u16(std::uint16_t(channels * bytesPerSample));
    u16(std::uint16_t(bits));
    out.write("data", 4);
    u32(dataBytes);
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const int saw = (f % 100) - 50;
            if (bits == 8) {
                out.put(char(128 + saw));
            } else {
                u16(std::uint16_t(std::int16_t(saw * 100)));
            }
        }
    }
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A scratch folder, an audio system in the mode under test and a few clips of known length.
class AudioTest : public testing::TestWithParam<Mode> {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() /
              ("pinfish-audio-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        writeWav(dir / "half.wav", 22050, 1, 16, 11025);  // 0.5 s
        auto options = optionsFor(GetParam());
        options.assetRoot = dir;
        system = std::make_unique<engine::AudioSystem>(options);
        if (GetParam() == Mode::Dummy) {
            ASSERT_TRUE(system->isOpen()) << "the dummy audio driver should always open";
        } else {
            ASSERT_FALSE(system->isOpen());
        }
        half = system->load("half.wav");
        ASSERT_TRUE(half->isValid()) << half->error();
    }

    void TearDown() override {
        system.reset();
        std::filesystem::remove_all(dir);
    }

    bool device() const { return system->isOpen(); }

    // FRAMES engine frames: game time for delays, real time for the sounds.
    void run(int frames, double gameDt = kFrame, double realDt = kFrame) {
        for (int i = 0; i < frames; ++i) system->update(gameDt, realDt);
    }

    // What the mixer itself says about a source's channel (false without a device).
    static bool channelPlaying(const engine::AudioSource& s) {
        return s.channel() >= 0 && Mix_Playing(s.channel());
    }

    testing_support::LogLines log;
    std::filesystem::path dir;
    std::unique_ptr<engine::AudioSystem> system;
    std::shared_ptr<const engine::AudioClip> half;
};

}  // namespace audiotest
