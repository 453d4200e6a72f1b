#pragma once

namespace engine {

// Which master volume a source answers to: the settings page turns effects and music down
// separately.
enum class AudioBus { Effects, Music };

}  // namespace engine
