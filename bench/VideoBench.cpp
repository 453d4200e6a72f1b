#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/video/VideoPlayer.h"

namespace {

// One shown frame a step: decode plus RGBA conversion, the cost the game pays per video frame.
// It has to stay far below a 60 Hz frame (16.7 ms) for the full-screen house video.
void playOneFramePerStep(benchmark::State& state, const char* relative) {
    const auto path = std::filesystem::path(PINFISH_ASSET_DIR) / relative;
    engine::VideoPlayer player;
    if (!player.prepare(path)) {
        state.SkipWithError(player.error().c_str());
        return;
    }
    player.setLooping(true);
    player.play();
    const double step = 1.0 / player.frameRate();
    for (auto _ : state) {
        player.update(step);
        benchmark::DoNotOptimize(player.currentFrame().pixels);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pixels"] = double(player.width()) * player.height();
}

void BM_VideoSplash540x960(benchmark::State& state) {
    playOneFramePerStep(state, "video/SplashVideo.mp4");
}
void BM_VideoHouseAd360x640(benchmark::State& state) {
    playOneFramePerStep(state, "remote/videos/housead1.mp4");
}

// A one-second hitch: the frames in between are decoded but neither converted nor shown.
void BM_VideoHitchOneSecond(benchmark::State& state) {
    engine::VideoPlayer player;
    if (!player.prepare(std::filesystem::path(PINFISH_ASSET_DIR) / "video/SplashVideo.mp4")) {
        state.SkipWithError(player.error().c_str());
        return;
    }
    player.setLooping(true);
    player.play();
    for (auto _ : state) player.update(1.0);
}

}  // namespace

BENCHMARK(BM_VideoSplash540x960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VideoHouseAd360x640)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VideoHitchOneSecond)->Unit(benchmark::kMillisecond);
