#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <string>

#include "ManyScanJpeg.h"
#include "engine/render/PictureDecoder.h"

namespace {

// A hostile server's progressive JPEG: 2048x2048, one DC scan and 400 000 empty AC scans
// (about 6 MiB, under the picture cap). Decoding it to its end takes minutes; the budgeted
// decoder stops at the scan budget.
const std::string& hostileJpeg() {
    static const std::string bytes = testing_support::manyScanJpeg(2048, 2048, 400000);
    return bytes;
}

void BM_PictureDecode_ManyScansBudgeted(benchmark::State& state) {
    for (auto _ : state) {
        const engine::DecodedPicture d = engine::DecodedPicture::decode(hostileJpeg());
        if (d) state.SkipWithError("the hostile picture decoded");
        benchmark::DoNotOptimize(d.scans);
    }
    state.counters["bytes"] = double(hostileJpeg().size());
}

// SDL_image without a budget, on the first N scans only: the cost of each empty scan, from which
// the whole file's decode is reckoned.
void BM_PictureDecode_ManyScansSdlImage(benchmark::State& state) {
    const std::string bytes = testing_support::manyScanJpeg(2048, 2048, int(state.range(0)));
    for (auto _ : state) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        SDL_Surface* s = IMG_Load_RW(rw, 1);
        if (!s) state.SkipWithError(IMG_GetError());
        SDL_FreeSurface(s);
    }
    state.counters["scans"] = double(state.range(0));
}

}  // namespace

BENCHMARK(BM_PictureDecode_ManyScansBudgeted)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PictureDecode_ManyScansSdlImage)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
