#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace engine {

// The standard easing family. Every curve maps 0 to 0 and 1 to 1 exactly; Back, Elastic and Spring
// leave 0..1 in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Overshoots a few times with shrinking swings, then settles on 1.
    Spring,
};

inline constexpr int kEaseCount = int(Ease::Spring) + 1;

// Eased progress for t in 0..1; t outside is clamped.
float ease(Ease e, float t);

// Canonical name, e.g. "OutBack".
std::string_view easeName(Ease e);

// Accepts the canonical name and the usual spellings of content and tween libraries, ignoring case,
// '-', '_' and spaces, with an optional "ease" prefix: "OutBack", "easeOutBack", "out-back",
// "ease_out_back". Unknown names give nullopt.
std::optional<Ease> parseEase(std::string_view name);

// Every ease in declaration order, for tables and tools.
std::array<Ease, kEaseCount> allEases();

}  // namespace engine
