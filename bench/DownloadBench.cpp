/*
 * Measures how long a frame is held up while large files download. The video and the pictures are
 * built once and served by a local server; each iteration starts its downloads together on a new
 * client, then polls it once a frame until every completion callback has run. The figure to read
 * is the longest poll, since the benchmark's own time covers the whole download.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "LocalServer.h"
#include "orchestration/RemotePicture.h"
#include "platform/desktop/CurlHttpClient.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A 2048x2048 photo-like JPEG (noise over a gradient), a few MiB: the largest picture the house
// ads accept.
std::string bigPicture(unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 24, SDL_PIXELFORMAT_RGB24);
    std::mt19937 random(seed);
    for (int y = 0; y < s->h; ++y) {
        // pitch is a row's length in bytes and may include padding, so it, not 3 * width, leads to
        // the next row.
        auto* row = static_cast<unsigned char*>(s->pixels) + y * s->pitch;
        // x counts bytes, so x / 3 is the pixel's column: its three channels share the gradient
        // but draw their own noise. The largest sum is 4094 / 16 + 63 = 318, which the cast wraps
        // to 62.
        for (int x = 0; x < s->w * 3; ++x)
            row[x] = static_cast<unsigned char>((x / 3 + y) / 16 + random() % 64);
    }
    const fs::path file =
        fs::temp_directory_path() / ("pinfish-bench-picture-" + std::to_string(seed) + ".jpg");
    IMG_SaveJPG(s, file.c_str(), 92);
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    return bytes;
}

struct Served {
    testing_support::LocalServer server;
    // 60u << 20 is 60 * 1,048,576 = 62,914,560 bytes.
    std::string video = std::string(60u << 20, 'v');
    std::vector<std::string> pictures;
    Served() {
        for (unsigned i = 0; i < 20; ++i) pictures.push_back(bigPicture(i));
        // The handlers capture this and read the members at request time, so the pictures are all
        // made before the server starts.
        server.route("/video.mp4", [this](const auto&, auto& c) { c.respond(200, video, "video/mp4"); });
        for (std::size_t i = 0; i < pictures.size(); ++i)
            server.route("/p" + std::to_string(i) + ".jpg",
                         [this, i](const auto&, auto& c) { c.respond(200, pictures[i], "image/jpeg"); });
        server.start();
    }
};

// Built on the first call, ahead of the timed loop, and shared by the three benchmarks.
Served& served() {
    static Served s;
    return s;
}

// Frames at 60 Hz while the downloads run: each frame polls the client (which runs the finished
// downloads' callbacks, as the game's frame does) and the longest of them is the stall a player
// sees. Each download is handled as the game handles it: to disk, a picture decoded by its check.
void downloadWhileFraming(benchmark::State& state, bool video, bool pictures) {
    Served& s = served();
    const fs::path folder = fs::temp_directory_path() / "pinfish-bench-downloads";
    // Neither is reset between iterations: longest is the worst poll of the whole run, frames the
    // sum over it.
    double longest = 0;
    long frames = 0;
    for (auto _ : state) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        platform::CurlHttpClient http;
        // Downloads still unanswered. done takes one off on success and failure alike, so a failed
        // download can't keep the frame loop running.
        int open = 0;
        auto done = [&](const platform::HttpResponse& r) {
            --open;
            if (!r.ok) state.SkipWithError(r.error.c_str());
        };
        auto pictureCheck = [](const std::string& file) {
            const game::RemotePicture::Probe p = game::RemotePicture::probeFile(file);
            return p.ok ? std::string() : p.error;
        };
        // open goes up before the call, so the download is counted by the time its callback can
        // run.
        if (video)
            ++open, http.download(s.server.url("/video.mp4"), platform::HttpKind::Bytes,
                                  (folder / "video.mp4").string(), {}, done);
        if (pictures)
            for (std::size_t i = 0; i < s.pictures.size(); ++i) {
                const std::string name = "p" + std::to_string(i) + ".jpg";
                ++open, http.download(s.server.url("/" + name), platform::HttpKind::Image,
                                      (folder / name).string(), pictureCheck, done);
            }
        auto next = Clock::now();
        while (open > 0) {
            const auto before = Clock::now();
            http.poll();
            longest =
                std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            ++frames;
            // The deadline moves by a fixed step, not from the present moment, so late frames
            // catch up. After a first poll of 40 ms the deadlines at 16.7 and 33.3 ms have passed,
            // and the loop sleeps again only for the one at 50 ms.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    fs::remove_all(folder);
    state.counters["longestFrameMs"] = longest;
    state.counters["frames"] = double(frames) / double(state.iterations());
}

void BM_DownloadFrames_Video60MiB(benchmark::State& state) {
    downloadWhileFraming(state, true, false);
}
void BM_DownloadFrames_Pictures20(benchmark::State& state) {
    downloadWhileFraming(state, false, true);
}
void BM_DownloadFrames_Both(benchmark::State& state) {
    downloadWhileFraming(state, true, true);
}

}  // namespace

BENCHMARK(BM_DownloadFrames_Video60MiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DownloadFrames_Pictures20)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DownloadFrames_Both)->Unit(benchmark::kMillisecond)->Iterations(3);
