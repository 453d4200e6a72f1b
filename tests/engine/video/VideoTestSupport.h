#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"

namespace videotest {

namespace fs = std::filesystem;

inline fs::path data(const std::string& name) {
    return fs::path(PINFISH_TEST_DATA) / "video" / name;
}

inline std::vector<char> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own per test, removed afterwards; FFmpeg's complaints about the bad files stay quiet.
class ScratchDir {
  public:
    ScratchDir() {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("pinfish-video-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path_);
        engine::Log::setStderr(false);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
        engine::Log::setStderr(true);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

    // The first `bytes` bytes of `source`, as a download cut off part-way would leave it.
    fs::path cutCopy(const fs::path& source, std::size_t bytes, const std::string& name) const {
        std::vector<char> all = readAll(source);
        all.resize(std::min(bytes, all.size()));
        writeAll(path_ / name, all);
        return path_ / name;
    }
    // `source` with `count` bytes from `offset` replaced by seeded noise: damage inside the picture data.
    fs::path noisyCopy(const fs::path& source, std::size_t offset, std::size_t count,
                       const std::string& name) const {
        std::vector<char> all = readAll(source);
        std::mt19937 random(7);
        for (std::size_t i = offset; i < offset + count && i < all.size(); ++i)
            all[i] = static_cast<char>(random() & 0xff);
        writeAll(path_ / name, all);
        return path_ / name;
    }
    fs::path textFile(const std::string& name, const std::string& text) const {
        writeAll(path_ / name, std::vector<char>(text.begin(), text.end()));
        return path_ / name;
    }

  private:
    fs::path path_;
};

struct Rgba {
    int r, g, b, a;
};

inline Rgba pixelAt(const std::uint8_t* pixels, int pitch, int x, int y) {
    const std::uint8_t* p = pixels + y * pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline bool near(Rgba got, Rgba want, int tolerance = 24) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

inline ::testing::AssertionResult isColour(Rgba got, Rgba want) {
    if (near(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel is (" << got.r << "," << got.g << "," << got.b << "," << got.a << "), expected about ("
           << want.r << "," << want.g << "," << want.b << "," << want.a << ")";
}

// How many different colours a picture holds; a decoded test pattern has many, a blank buffer one.
inline std::size_t colourCount(const std::uint8_t* pixels, int width, int height, int pitch) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = pixels + y * pitch + x * 4;
            seen.insert(std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
                        p[3]);
        }
    return seen.size();
}

// The visible bytes of a picture (without row padding), for comparing two pictures.
inline std::vector<std::uint8_t> snapshot(const std::uint8_t* pixels, int width, int height, int pitch) {
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        out.insert(out.end(), pixels + y * pitch, pixels + y * pitch + width * 4);
    return out;
}

}  // namespace videotest
