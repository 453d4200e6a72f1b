#include "services/FullScreenAd.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "feedback/SoundManager.h"

namespace game {

namespace {

// What the ads hold of one engine's game, and what it had before the first of them.
struct Held {
    const engine::Engine* engine = nullptr;
    int holds = 0;
    float timeScale = 1;
    engine::Ref<SoundManager> sound;
    std::vector<bool> mutes;  // of the sound player's sources, in sources() order
};

std::vector<Held>& heldGames() {
    static std::vector<Held> held;
    return held;
}

Held* find(const engine::Engine& engine) {
    auto& all = heldGames();
    auto it = std::find_if(all.begin(), all.end(), [&](const Held& h) { return h.engine == &engine; });
    return it == all.end() ? nullptr : &*it;
}

std::vector<engine::AudioSource*> sources(SoundManager& sound) {
    std::vector<engine::AudioSource*> out;
    for (auto& s : sound.musicSources)
        if (s) out.push_back(s.get());
    for (auto* s : {sound.source1.get(), sound.source2.get(), sound.source3.get(), sound.source4.get()})
        if (s) out.push_back(s);
    return out;
}

void giveSoundBack(Held& held) {
    if (SoundManager* sound = held.sound.get()) {
        const auto all = sources(*sound);
        for (std::size_t i = 0; i < all.size() && i < held.mutes.size(); ++i) all[i]->setMute(held.mutes[i]);
    }
    held.sound.reset(nullptr);
    held.mutes.clear();
}

// The game's sound player (the scene's newest) goes quiet; its own mute switches are kept to give
// back. Muted sources play on silently, so the music has not stopped when the ad goes.
void silence(Held& held) {
    SoundManager* current = SoundManager::instance();
    if (held.sound.get() != current) {
        giveSoundBack(held);
        if (!current) return;
        held.sound.reset(current);
        for (auto* s : sources(*current)) held.mutes.push_back(s->mute());
    }
    if (current)
        for (auto* s : sources(*current)) s->setMute(true);
}

void stopTime(engine::Engine& engine, Held& held) {
    auto& clock = engine.clock();
    // A speed set while the ad is up is the game's newer wish: that one comes back.
    if (clock.timeScale() != 0) held.timeScale = clock.timeScale();
    clock.setTimeScale(0);
}

}  // namespace

void FullScreenAd::begin(engine::Engine& engine) {
    if (engine_) return;
    engine_ = &engine;
    Held* held = find(engine);
    if (!held) {
        held = &heldGames().emplace_back();
        held->engine = &engine;
        held->timeScale = engine.clock().timeScale();
        engine::logInfo("full-screen ad up: the game waits under it (time speed ", held->timeScale, ")");
    }
    ++held->holds;
    stopTime(engine, *held);
    silence(*held);
}

void FullScreenAd::keep() {
    if (!engine_) return;
    if (Held* held = find(*engine_)) {
        stopTime(*engine_, *held);
        silence(*held);
    }
}

void FullScreenAd::end() {
    if (!engine_) return;
    engine::Engine& engine = *engine_;
    engine_ = nullptr;
    Held* held = find(engine);
    if (!held || --held->holds > 0) return;
    // Still 0 unless the game chose a speed after the ad's last frame; then that choice stands.
    if (engine.clock().timeScale() == 0) engine.clock().setTimeScale(held->timeScale);
    giveSoundBack(*held);
    engine::logInfo("full-screen ad gone: the game goes on (time speed ", engine.clock().timeScale(), ")");
    std::erase_if(heldGames(), [&](const Held& h) { return h.engine == &engine; });
}

bool FullScreenAd::showing(const engine::Engine& engine) {
    const Held* held = find(engine);
    return held && held->holds > 0;
}

}  // namespace game
