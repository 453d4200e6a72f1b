#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace {

// One frame of the tween pass over N endless tweens on N objects (moves, scales, values), as busy
// pages and levels run them. A few hundred must cost a small part of a 16.7 ms frame; a phone core
// is 1.5-3x slower than this machine.
void BM_TweenPass(benchmark::State& state) {
    engine::Engine engine;
    engine::TweenSystem& tweens = engine.tweens();
    float sink = 0;
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = engine.world().createObject("t");
        switch (i % 3) {
            case 0:
                tweens.moveX(o, 1, 0.5f).setLoops(-1, engine::LoopType::Yoyo);
                break;
            case 1:
                tweens.scale(o, 1.2f, 1).setLoops(-1, engine::LoopType::Yoyo).setEase(engine::Ease::InBounce);
                break;
            default:
                tweens.value(o, 0, 1, 0.3f, [&sink](float v) { sink += v; }).setLoops(-1);
                break;
        }
    }
    engine.advance(1.0 / 60);
    for (auto _ : state) tweens.update(1 / 60.0f, 1 / 60.0f);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenPass)->Arg(100)->Arg(1000);

// Making and finishing tweens: each completion starts the next leg, as the swimming fish does.
void BM_TweenChainedLegs(benchmark::State& state) {
    engine::Engine engine;
    engine::TweenSystem& tweens = engine.tweens();
    auto* fish = engine.world().createObject("fish");
    struct Swim {
        engine::TweenSystem& tweens;
        engine::GameObject* fish;
        void leg(float to) {
            tweens.moveX(fish, to, 0).onComplete([this, to] { leg(-to); });
        }
    } swim{tweens, fish};
    swim.leg(1);
    for (auto _ : state) engine.advance(1.0 / 60);
}
BENCHMARK(BM_TweenChainedLegs);

}  // namespace
