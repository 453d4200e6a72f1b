#pragma once
#include <cstddef>

namespace verify {

// How a level's tap orders are played: one tap every `spacing` game seconds from kFirstTap, each
// order running `settle` seconds past its last tap; no play longer than `maxSeconds`, at most
// `maxPlays` tap orders per level.
struct SearchLimits {
    double spacing = 1.5;
    double settle = 15;
    double maxSeconds = 40;
    std::size_t maxPlays = 400;
};

// Play starts one second after the level is shown; the first tap comes just after.
constexpr double kFirstTap = 1.3;

}  // namespace verify
