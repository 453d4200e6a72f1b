/*
 * Plays vibration requests on a single SDL device. openFirstDevice() tries game controllers first
 * and haptic devices only if none can rumble, so at most one of controller_ and haptic_ is set.
 * vibrate() and vibratePattern() both reduce a request to one length for rumble(), where 0 means
 * until cancel, so neither may let an empty request through as 0.
 */
#include "platform/desktop/SdlVibrator.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "platform/LogText.h"

namespace platform {

namespace {
// SDL caps a controller rumble at this length; "until cancel" asks for the longest it allows.
constexpr std::uint32_t kControllerMaxMs = 0xFFFF;
}  // namespace

SdlVibrator::SdlVibrator(bool scanDevices) {
    if (scanDevices) openFirstDevice();
}

// Devices are closed before their subsystems quit. The flags make sure that only a subsystem
// started here is quit, as SDL counts the starts.
SdlVibrator::~SdlVibrator() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (haptic_) SDL_HapticClose(haptic_);
    if (controllerInit_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (hapticInit_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlVibrator::openFirstDevice() {
    controllerInit_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (controllerInit_) {
        // The loop ends at the first controller that can rumble; those opened before it are closed
        // again.
        for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* c = SDL_GameControllerOpen(i);
            if (!c) continue;
            if (SDL_GameControllerHasRumble(c)) {
                controller_ = c;
                const char* name = SDL_GameControllerName(c);
                deviceName_ = name ? name : "game controller";
            } else {
                SDL_GameControllerClose(c);
            }
        }
    }
    if (controller_) {
        engine::logInfo("Vibration: rumble on '", deviceName_, "'");
        return;
    }
    // Reached only without a usable controller, so otherwise the haptic subsystem is never
    // started.
    hapticInit_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (hapticInit_) {
        for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            if (!h) continue;
            // SDL requires the rumble to be initialised before it can be played, so a device that
            // fails this step is passed over.
            if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
                haptic_ = h;
                const char* name = SDL_HapticName(i);
                deviceName_ = name ? name : "haptic device";
            } else {
                SDL_HapticClose(h);
            }
        }
    }
    if (haptic_) engine::logInfo("Vibration: rumble on '", deviceName_, "'");
}

void SdlVibrator::rumble(std::uint32_t milliseconds) {
    if (controller_) {
        // For example, 200 stays 200, while 0 and 100000 both become 65535.
        const std::uint32_t ms =
            milliseconds == 0 ? kControllerMaxMs : std::min(milliseconds, kControllerMaxMs);
        if (SDL_GameControllerRumble(controller_, 0xFFFF, 0xFFFF, ms) != 0)
            engine::logWarning("Vibration: rumble failed (", SDL_GetError(), ")");
    } else if (haptic_) {
        // SDL_HAPTIC_INFINITY is the largest 32-bit value; the callers cap finite lengths at half
        // of that, so none can turn endless by accident.
        const std::uint32_t ms = milliseconds == 0 ? SDL_HAPTIC_INFINITY : milliseconds;
        if (SDL_HapticRumblePlay(haptic_, 1.0f, ms) != 0)
            engine::logWarning("Vibration: rumble failed (", SDL_GetError(), ")");
    }
}

void SdlVibrator::vibrate(std::int64_t milliseconds) {
    if (milliseconds <= 0) return;
    if (!hasVibrator()) {
        engine::logInfo(LogText::vibrate(milliseconds));
        return;
    }
    // 0 would mean "until cancel" below; a huge request is capped instead.
    rumble(std::uint32_t(std::min<std::int64_t>(milliseconds, std::numeric_limits<std::int32_t>::max())));
}

void SdlVibrator::vibratePattern(const std::vector<std::int64_t>& pattern, int repeat) {
    // repeat is an index into the pattern; -1 or an index past the end means the pattern plays
    // once.
    const bool repeats = repeat >= 0 && repeat < int(pattern.size());
    std::int64_t on = 0;
    // Odd positions hold the on-times and even ones the pauses: {0, 100, 50, 200} adds up to 300.
    // A negative on-time counts as 0.
    for (std::size_t i = 1; i < pattern.size(); i += 2) on += std::max<std::int64_t>(0, pattern[i]);
    if (!hasVibrator()) {
        engine::logInfo(LogText::vibratePattern(pattern.size(), on, repeats));
        return;
    }
    // A repeating pattern with no on-time must not reach rumble(0), which would run until cancel.
    if (repeats && on > 0) {
        rumble(0);
    } else if (on > 0) {
        rumble(std::uint32_t(std::min<std::int64_t>(on, std::numeric_limits<std::int32_t>::max())));
    }
}

void SdlVibrator::cancel() {
    // A new rumble replaces the one playing, so zero strength stops it.
    if (controller_) SDL_GameControllerRumble(controller_, 0, 0, 0);
    if (haptic_) SDL_HapticRumbleStop(haptic_);
}

}  // namespace platform
