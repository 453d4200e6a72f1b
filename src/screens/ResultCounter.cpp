/*
 * Runs the number counters of the result pages as a coroutine that adds up frame time and rewrites
 * the text, with helpers for the first value and for picking a text by index.
 */
#include "screens/ResultCounter.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "feedback/EventSound.h"

namespace game {

void showCountStart(const engine::Ref<engine::Text>& text, const std::string& suffix) {
    if (text) text->text = "0" + suffix;
}

engine::Ref<engine::Text> resultText(const std::vector<engine::Ref<engine::Text>>& texts, std::size_t i) {
    return i < texts.size() ? texts[i] : engine::Ref<engine::Text>();
}

// The text reference and suffix are held by value, but clock is a reference and must outlive the
// count. A duration of 0 or less skips the loop and shows the target right after the delay.
engine::Task countUp(const engine::Clock& clock, engine::Ref<engine::Text> text, int target, float duration,
                     float delay, std::string suffix, bool ticking) {
    showCountStart(text, suffix);
    if (delay > 0) co_await engine::wait::seconds(delay);
    int shown = 0;
    auto show = [&](int value) {
        if (text) text->text = std::to_string(value) + suffix;
        // Frames that repeat a number stay silent, and so does a target of 0.
        if (ticking && value != shown) EventSound::coinTick();
        shown = value;
    };
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::wait::nextFrame();
        elapsed += clock.deltaTime();
        // Stops a long frame from overshooting. A target of 10 over 2 seconds shows 2 at 0.5 s
        // (2.5 cut), and 10 comes from the call after the loop.
        if (elapsed >= duration) break;
        // Whole values on the way, cut toward zero; the last one is the target itself.
        show(int(std::trunc(double(target) * elapsed / duration)));
    }
    show(target);
}

}  // namespace game
