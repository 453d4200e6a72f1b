/*
 * Player actions become timed callbacks in two sorted queues, one on game time and one on unscaled
 * time, and beforeFrame passes what has come due to SDL. A script action waits in the game-time
 * queue; once its time is reached it calls tap, drag or pressKey, which place the actual events in
 * the unscaled queue. The callbacks hold this, so a hand must stay at its address while anything
 * is queued.
 */
#include "PlayerHand.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputScript.h"
#include "engine/render/Display.h"

namespace journey {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

void PlayerHand::insert(std::deque<Due>& queue, double time, std::function<void()> push) {
    // Kept sorted by time; equal times keep the order they were given in.
    auto it =
        std::upper_bound(queue.begin(), queue.end(), time, [](double t, const Due& d) { return t < d.at; });
    queue.insert(it, Due{time, std::move(push)});
}

void PlayerHand::mouse(Uint32 type, engine::Vec2 canvas) {
    const engine::Vec2 window = display_.canvasToWindow(canvas);
    SDL_Event e{};
    e.type = type;
    // The event fields hold whole pixels, so the point goes to the nearest one: 100.6 becomes 101.
    const int x = int(std::lround(window.x)), y = int(std::lround(window.y));
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(display_.window());
        e.motion.which = 0;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = SDL_GetWindowID(display_.window());
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void PlayerHand::tap(engine::Vec2 canvas, double now) {
    at(now, [this, canvas] {
        // Both events fall due together; the motion goes first so that the pointer is at the point
        // when the press arrives.
        mouse(SDL_MOUSEMOTION, canvas);
        mouse(SDL_MOUSEBUTTONDOWN, canvas);
    });
    at(now + kFrame, [this, canvas] { mouse(SDL_MOUSEBUTTONUP, canvas); });
}

void PlayerHand::drag(engine::Vec2 from, engine::Vec2 to, double seconds, double now) {
    at(now, [this, from] {
        mouse(SDL_MOUSEMOTION, from);
        mouse(SDL_MOUSEBUTTONDOWN, from);
    });
    // One motion for each started frame, and at least one: 0.11 s is 6.6 frames, so 7 steps, while
    // 0 s still gives one step that lands on the target.
    const int steps = std::max(1, int(std::ceil(seconds / kFrame)));
    for (int i = 1; i <= steps; ++i) {
        const float f = float(i) / float(steps);
        const engine::Vec2 p{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
        at(now + seconds * f, [this, p] { mouse(SDL_MOUSEMOTION, p); });
    }
    at(now + seconds + kFrame, [this, to] { mouse(SDL_MOUSEBUTTONUP, to); });
}

void PlayerHand::pressKey(SDL_Keycode key, double now) {
    auto push = [this, key](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(display_.window());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    };
    at(now, [push] { push(SDL_KEYDOWN); });
    at(now + kFrame, [push] { push(SDL_KEYUP); });
}

void PlayerHand::playOnGameTime(const engine::InputScript& script, double gameStart, Locate locate) {
    using Kind = engine::InputAction::Kind;
    for (const engine::InputAction& a : script.actions()) {
        std::function<void()> start;
        switch (a.kind) {
            case Kind::Tap:
                // The clock is read when the action starts, not when it is queued, so its events
                // count from the frame in which game time got there.
                start = [this, a] { tap(a.from, unscaledNow_); };
                break;
            case Kind::Drag:
                start = [this, a] { drag(a.from, a.to, a.duration, unscaledNow_); };
                break;
            case Kind::Key:
                start = [this] { pressKey(SDLK_AC_BACK, unscaledNow_); };
                break;
            case Kind::TapObject:
                start = [this, a, locate, source = script.source()] {
                    const auto point = locate ? locate(a.object) : std::nullopt;
                    if (point)
                        tap(*point, unscaledNow_);
                    else if (error_.empty())
                        error_ = source + ":" + std::to_string(a.line) + ": no " + a.object + " to tap";
                };
                break;
            default:
                // The shipped levels' scripts use taps, drags and named taps only.
                if (error_.empty()) error_ = script.source() + ":" + std::to_string(a.line) + ": not played";
                // Nothing was assigned to start, and calling an empty std::function throws, so the
                // action is left out of the queue.
                continue;
        }
        insert(scripted_, gameStart + a.time, std::move(start));
    }
}

void PlayerHand::beforeFrame(double unscaledNow, double gameNow) {
    unscaledNow_ = unscaledNow;
    // Scripted actions go first because they add to due_: a tap started here has its press pushed
    // by the second loop in the same call. The tolerance keeps a clock summed from frame steps,
    // landing a hair below the due time, from costing an extra frame.
    while (!scripted_.empty() && scripted_.front().at <= gameNow + 1e-9) {
        auto start = std::move(scripted_.front().push);
        scripted_.pop_front();
        start();
    }
    while (!due_.empty() && due_.front().at <= unscaledNow + 1e-9) {
        auto push = std::move(due_.front().push);
        due_.pop_front();
        push();
    }
}

}  // namespace journey
