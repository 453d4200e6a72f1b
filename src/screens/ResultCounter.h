#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Clock;
class Text;
}  // namespace engine

namespace game {

// The counters of the result pages (score, coins, seconds). A counter shows its 0 from the moment
// it is started, so a page never opens on the numbers an earlier page left there; after `delay` it
// counts to `target` over `duration` seconds of game time, a whole number cut toward zero every
// frame, the target itself last. Run it on the component that owns the page. A ticking counter
// (the coins) ticks as its number changes.
engine::Task countUp(const engine::Clock& clock, engine::Ref<engine::Text> text, int target, float duration,
                     float delay, std::string suffix, bool ticking = false);

// A counter's first value, "0" and the suffix; nothing without a text.
void showCountStart(const engine::Ref<engine::Text>& text, const std::string& suffix);

// Entry i of the controller's result texts, or none when the list is shorter.
engine::Ref<engine::Text> resultText(const std::vector<engine::Ref<engine::Text>>& texts, std::size_t i);

// The unit after the seconds counters.
inline constexpr const char* kSecondsSuffix = " Sec";

}  // namespace game
