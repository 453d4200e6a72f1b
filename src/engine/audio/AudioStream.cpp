/*
 * A ring buffer that carries sound from the main thread to whatever consumes it: the mixer through
 * mixLocked, or elapsed time through elapseLocked when there is no device. Public methods take the
 * system's stream lock themselves; those ending in Locked expect it held and must not call the
 * public ones, as the mutex is not recursive. head_ and size_ count frames, while ring_ is indexed
 * in samples, hence the stride factors.
 */
#include "engine/audio/AudioStream.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

// The stream lock, or none once the system is gone (then no other thread touches the stream).
std::unique_lock<std::mutex> lockOf(AudioSystem* system) {
    return system ? std::unique_lock<std::mutex>(system->streamLock()) : std::unique_lock<std::mutex>();
}

}  // namespace

AudioStream::AudioStream(AudioSystem& system, AudioBus bus)
    : system_(&system), bus_(bus), rate_(system.streamRate()), channels_(system.streamChannels()) {
    // At 48000 Hz stereo this is 96000 frames, or 192000 samples. The ring is sized before attach,
    // which makes the stream known to the system.
    ring_.resize(std::size_t(std::ceil(kMaxQueuedSeconds * rate_)) * std::size_t(channels_));
    system_->attach(this);
}

AudioStream::~AudioStream() {
    if (system_) system_->detach(this);
}

void AudioStream::detach() {
    system_ = nullptr;
    head_ = size_ = 0;
}

void AudioStream::queue(const std::int16_t* samples, int frames) {
    if (frames <= 0 || !samples) return;
    auto lock = lockOf(system_);
    // Counted ahead of the system check, so the total still grows after a detach.
    queued_ += std::uint64_t(frames);
    if (!system_) return;
    pushLocked(samples, frames);
}

void AudioStream::pushLocked(const std::int16_t* samples, int frames) {
    const std::size_t capacity = ring_.size() / std::size_t(channels_);
    if (capacity == 0) return;
    // Only the newest frames fit: what would not is the oldest and goes first.
    if (std::size_t(frames) > capacity) {
        // With room for 96000 frames, a block of 100000 skips its first 4000.
        samples += (std::size_t(frames) - capacity) * std::size_t(channels_);
        frames = int(capacity);
    }
    const std::size_t overflow =
        size_ + std::size_t(frames) > capacity ? size_ + std::size_t(frames) - capacity : 0;
    // With 90000 waiting, 10000 new and room for 96000, the oldest 4000 go. Dropping first keeps
    // size_ within capacity, so the copy overwrites no waiting frame.
    dropLocked(int(overflow));
    const std::size_t stride = std::size_t(channels_);
    std::size_t tail = (head_ + size_) % capacity;
    for (int f = 0; f < frames; ++f) {
        std::copy_n(samples + std::size_t(f) * stride, channels_,
                    ring_.begin() + std::ptrdiff_t(tail * stride));
        tail = (tail + 1) % capacity;
    }
    size_ += std::size_t(frames);
}

void AudioStream::dropLocked(int frames) {
    const std::size_t capacity = ring_.size() / std::size_t(channels_);
    const std::size_t n = std::min(size_, std::size_t(std::max(frames, 0)));
    if (capacity == 0 || n == 0) return;
    head_ = (head_ + n) % capacity;
    size_ -= n;
}

void AudioStream::clear() {
    auto lock = lockOf(system_);
    head_ = size_ = 0;
    // The part-frame belonged to the dropped sound and must not shorten the next.
    owedFrames_ = 0;
}

void AudioStream::dropOldest(int frames) {
    auto lock = lockOf(system_);
    dropLocked(frames);
}

void AudioStream::setPaused(bool paused) {
    auto lock = lockOf(system_);
    paused_ = paused;
}

bool AudioStream::paused() const {
    auto lock = lockOf(system_);
    return paused_;
}

void AudioStream::setVolume(float volume) {
    auto lock = lockOf(system_);
    // std::clamp would let NaN through, so it becomes silence here.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioStream::volume() const {
    auto lock = lockOf(system_);
    return volume_;
}

int AudioStream::queuedFrames() const {
    auto lock = lockOf(system_);
    return int(size_);
}

std::uint64_t AudioStream::framesQueued() const {
    auto lock = lockOf(system_);
    return queued_;
}

std::uint64_t AudioStream::framesPlayed() const {
    auto lock = lockOf(system_);
    return played_;
}

// Adds to what out already holds. With fewer frames waiting than asked for, the rest of out is
// left untouched. volume_ is not read here: the caller must include it in gain.
int AudioStream::mixLocked(std::int16_t* out, int frames, float gain) {
    if (paused_) return 0;
    const std::size_t stride = std::size_t(channels_);
    const std::size_t capacity = ring_.size() / stride;
    const int n = int(std::min(size_, std::size_t(std::max(frames, 0))));
    std::size_t at = head_;
    for (int f = 0; f < n; ++f) {
        for (std::size_t c = 0; c < stride; ++c) {
            const float mixed =
                float(out[std::size_t(f) * stride + c]) + float(ring_[at * stride + c]) * gain;
            // Saturates, since 30000 + 10000 does not fit 16 bits and becomes 32767.
            out[std::size_t(f) * stride + c] = std::int16_t(std::clamp(mixed, -32768.0f, 32767.0f));
        }
        at = (at + 1) % capacity;
    }
    dropLocked(n);
    played_ += std::uint64_t(n);
    return n;
}

void AudioStream::elapseLocked(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (paused_ || !(seconds > 0)) return;
    owedFrames_ += seconds * rate_;
    const double whole = std::floor(owedFrames_);
    // The fraction carries over: at 44100 Hz a step of 0.016 s is 705.6 frames, so 705 go now and
    // the next step makes 706.2.
    owedFrames_ -= whole;
    // Compared as doubles, so a very long step is cut to size_ before the conversion to int.
    const int n = int(std::min(double(size_), whole));
    dropLocked(n);
    played_ += std::uint64_t(n);
    // A device that runs dry does not save up time to play faster later.
    if (size_ == 0) owedFrames_ = 0;
}

}  // namespace engine
