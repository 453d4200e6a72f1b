#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Vibrator.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace platform {

// A desktop has no vibrator, but a game controller with rumble or a force-feedback device can
// stand in for one: the first such device found at construction is used. Without one every
// request becomes a log line ("vibrate 200 ms"), so the effect is still visible when testing.
//
// A pattern cannot be timed here without a thread, so a device plays it as one rumble as long as
// its on-times together; a repeating pattern rumbles until cancel(). Devices plugged in later are
// not picked up.
class SdlVibrator : public Vibrator {
  public:
    // scanDevices false skips SDL's controller and haptic subsystems entirely (log lines only).
    explicit SdlVibrator(bool scanDevices = true);
    SdlVibrator(const SdlVibrator&) = delete;
    SdlVibrator& operator=(const SdlVibrator&) = delete;
    ~SdlVibrator() override;

    void vibrate(std::int64_t milliseconds) override;
    void vibratePattern(const std::vector<std::int64_t>& pattern, int repeat) override;
    void cancel() override;
    bool hasVibrator() const override { return controller_ || haptic_; }

    // The device's name, or empty.
    const std::string& deviceName() const { return deviceName_; }

  private:
    void openFirstDevice();
    // Milliseconds clamped to what SDL accepts; 0 means "until cancel".
    void rumble(std::uint32_t milliseconds);

    _SDL_GameController* controller_ = nullptr;
    _SDL_Haptic* haptic_ = nullptr;
    std::string deviceName_;
    bool controllerInit_ = false;
    bool hapticInit_ = false;
};

}  // namespace platform
