/*
 * Runs a clip from clock_, which update() advances: pictures that have come due are pulled from
 * the decoder, and the last of them is converted and given a new serial_. feedSound() then tops up
 * the mixer to match that clock, so sound follows the pictures. uploadTo() compares serials to
 * decide whether the texture is stale. prepare() must succeed before play(), and atStart_ spares a
 * rewind while the first frame is still showing. A picture stream that fails to decode ends in
 * breakOff(), while a sound failure leaves the pictures running.
 */
#include "engine/video/VideoPlayer.h"

#include <SDL.h>

#include <cmath>

#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Timestamps are rounded to the stream's time base; a frame this close to the clock is due.
constexpr double kDueSlack = 1e-6;
// Further behind than this, try a jump to a key frame instead of decoding every frame in between.
constexpr double kJumpAfter = 0.5;
// The sound the mixer plays may lag the picture by this much before the late part is dropped.
constexpr double kSoundSlackSeconds = 0.05;

}  // namespace

const char* videoStateName(VideoState state) {
    switch (state) {
        case VideoState::Idle:
            return "idle";
        case VideoState::Preparing:
            return "preparing";
        case VideoState::Prepared:
            return "prepared";
        case VideoState::Playing:
            return "playing";
        case VideoState::Paused:
            return "paused";
        case VideoState::Finished:
            return "finished";
        case VideoState::Error:
            return "error";
    }
    return "?";
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    releaseTexture();
}

bool VideoPlayer::prepare(const std::filesystem::path& path, int width, int height) {
    close();
    state_ = VideoState::Preparing;
    if (!decoder_.open(path, width, height)) {
        error_ = decoder_.error();
        state_ = VideoState::Error;
        logWarning("video: ", error_);
        return false;
    }
    // close() does not reset this, so a new clip's first picture never matches the serial already
    // uploaded, even when a texture of the same size is reused.
    ++serial_;
    atStart_ = true;
    state_ = VideoState::Prepared;
    // Comes last because the track is timed against decoder_.startSeconds(), known only once the
    // pictures are open. A failure here does not undo Prepared.
    openSound(path);
    return true;
}

void VideoPlayer::setSoundOutput(AudioSystem* system, AudioBus bus) {
    soundSystem_ = system;
    soundBus_ = bus;
}

void VideoPlayer::openSound(const std::filesystem::path& path) {
    if (!soundSystem_) return;
    if (!track_.open(path, soundSystem_->streamRate(), soundSystem_->streamChannels(),
                     decoder_.startSeconds())) {
        if (track_.noTrack()) return;
        soundError_ = track_.error();
        logWarning("video: plays without its sound: ", soundError_);
        return;
    }
    stream_ = std::make_unique<AudioStream>(*soundSystem_, soundBus_);
    soundEnd_ = 0;
}

void VideoPlayer::setSoundMuted(bool muted) {
    if (muted == soundMuted_) return;
    soundMuted_ = muted;
    // Drops what is already queued, so silence does not wait out the lead. Unmuting needs no step
    // here: soundEnd_ stays put while the clock runs on, and feedSound() catches up from there.
    if (muted && stream_) stream_->clear();
}

void VideoPlayer::restartSound() {
    if (!stream_) return;
    stream_->clear();
    if (!track_.rewind()) soundError_ = track_.error();
    soundEnd_ = 0;
}

void VideoPlayer::feedSound() {
    if (!stream_ || state_ != VideoState::Playing || soundMuted_) return;
    const double rate = stream_->sampleRate();
    const std::int64_t now = std::llround(clock_ * rate);
    // The mixer has got to what was handed over, less what still waits for it.
    const std::int64_t heard = soundEnd_ - stream_->queuedFrames();
    // At 48000 Hz and clock_ 1.0, now is 48000 and the slack 2400. With soundEnd_ 50000 and 5000
    // frames queued, heard is 45000, below 45600, so the sound is late.
    if (heard < now - std::llround(kSoundSlackSeconds * rate)) {
        // Behind the picture (a slow or missing device, a hitch, a muted stretch): the late part goes.
        if (soundEnd_ > now) {
            // The end of the queue is still ahead of the picture, so only the late frames go:
            // 48000 - 45000 = 3000 of the 5000.
            stream_->dropOldest(int(now - heard));
        } else {
            // Everything handed over is already past, so the queue is emptied and the track moves
            // to now. soundEnd_ must move with it, or later reads would be counted from the old
            // place.
            stream_->clear();
            if (!track_.skipTo(now)) soundError_ = track_.error();
            soundEnd_ = now;
        }
    }
    if (track_.ended()) return;
    // At 48000 Hz with now at 48000 this is 52800, so a soundEnd_ of 50000 asks for 2800 frames.
    const std::int64_t until = now + std::llround(kSoundLeadSeconds * rate);
    if (until <= soundEnd_) return;
    soundBuffer_.clear();
    const int n = track_.read(int(until - soundEnd_), soundBuffer_);
    if (n > 0) stream_->queue(soundBuffer_.data(), n);
    soundEnd_ += n;
    if (track_.ended() && !track_.error().empty() && soundError_.empty()) {
        soundError_ = track_.error();
        logWarning("video: the sound stops early: ", soundError_);
    }
}

void VideoPlayer::close() {
    stream_.reset();
    track_.close();
    soundEnd_ = 0;
    soundError_.clear();
    decoder_.close();
    state_ = VideoState::Idle;
    error_.clear();
    clock_ = 0;
    endKnown_ = false;
    endTime_ = 0;
}

bool VideoPlayer::isPrepared() const {
    return state_ == VideoState::Prepared || state_ == VideoState::Playing || state_ == VideoState::Paused ||
           state_ == VideoState::Finished;
}

void VideoPlayer::breakOff(std::string text) {
    error_ = std::move(text);
    state_ = VideoState::Error;
    if (stream_) stream_->clear();
    logWarning("video: ", error_);
}

// Resets clock_ even when atStart_ holds, since time can pass before the second frame is due. On
// false, breakOff() has already set the Error state.
bool VideoPlayer::showFirstFrame() {
    clock_ = 0;
    if (atStart_) return true;
    if (!decoder_.rewind() || decoder_.peek() != VideoDecoder::Status::Frame) {
        breakOff(decoder_.error().empty() ? "the video cannot be played again: " + decoder_.path().string()
                                          : decoder_.error());
        return false;
    }
    decoder_.advance();
    if (!decoder_.convert()) {
        breakOff(decoder_.error());
        return false;
    }
    ++serial_;
    atStart_ = true;
    return true;
}

bool VideoPlayer::play() {
    switch (state_) {
        case VideoState::Playing:
            return true;
        case VideoState::Prepared:
        case VideoState::Paused:
            break;
        case VideoState::Finished:
            if (!showFirstFrame()) return false;
            restartSound();
            break;
        default:
            return false;
    }
    // Set before feedSound(), which does nothing in any other state. Feeding here queues sound
    // without waiting for the first update().
    state_ = VideoState::Playing;
    if (stream_) stream_->setPaused(false);
    feedSound();
    return true;
}

void VideoPlayer::pause() {
    if (state_ != VideoState::Playing) return;
    state_ = VideoState::Paused;
    if (stream_) stream_->setPaused(true);  // what waits is heard on resume
}

void VideoPlayer::stop() {
    if (!isPrepared()) return;
    // On failure the state is already Error and must not be overwritten with Prepared.
    if (showFirstFrame()) state_ = VideoState::Prepared;
    restartSound();
}

void VideoPlayer::update(double dt) {
    // Written as !(dt > 0) so that NaN is rejected too; a NaN or infinite step would spoil clock_
    // for every later comparison.
    if (state_ != VideoState::Playing || !(dt > 0) || !std::isfinite(dt)) return;
    clock_ += dt;
    bool changed = false;
    bool jumped = false;  // one jump a step at most, whatever the demuxer makes of it
    for (;;) {
        if (endKnown_ && clock_ >= endTime_) {
            if (!looping_) {
                clock_ = endTime_;
                state_ = VideoState::Finished;
                break;
            }
            // Keeps the overshoot, so loops do not drift: with endTime_ 10.0, a clock_ of 10.03
            // becomes 0.03. A step spanning several rounds still costs one rewind.
            clock_ = std::fmod(clock_, endTime_);
            atStart_ = false;
            if (!decoder_.rewind()) {
                breakOff(decoder_.error());
                break;
            }
            restartSound();  // each round starts with its own sound
            continue;
        }
        const VideoDecoder::Status status = decoder_.peek();
        if (status == VideoDecoder::Status::Error) {
            breakOff(decoder_.error());
            break;
        }
        if (status == VideoDecoder::Status::End) {
            if (!endKnown_) {
                endKnown_ = true;
                // A last picture at 9.96 s and 25 fps ends the clip at 10.0. The end test then
                // runs again, as clock_ may already be past it.
                endTime_ = decoder_.currentTime() + decoder_.frameDuration();
                continue;
            }
            break;  // the last picture stays until its time is over
        }
        const double due = decoder_.nextTime();
        if (due > clock_ + kDueSlack) break;
        // With clock_ 4.0 and the next frame due at 1.2, the lag of 2.8 exceeds 0.5 and a jump is
        // tried. If none is possible, the loop decodes on frame by frame.
        if (!jumped && clock_ - due > kJumpAfter && decoder_.skipTowards(clock_)) {
            jumped = true;
            atStart_ = false;
            continue;
        }
        decoder_.advance();
        atStart_ = false;
        changed = true;
    }
    // Only the picture that ends up on screen is converted.
    if (changed && decoder_.convert()) ++serial_;
    feedSound();
}

// The pixels stay in the decoder's buffer, so use them before the player is updated, prepared
// again or closed. The index is rounded from the time: 0.08 s at 25 fps gives 2.
VideoFrame VideoPlayer::currentFrame() const {
    VideoFrame frame;
    if (!decoder_.isOpen() || !decoder_.rgba()) return frame;
    frame.pixels = decoder_.rgba();
    frame.width = decoder_.width();
    frame.height = decoder_.height();
    frame.pitch = decoder_.pitch();
    frame.serial = serial_;
    frame.time = decoder_.currentTime();
    frame.index = static_cast<int>(std::lround(frame.time * decoder_.frameRate()));
    return frame;
}

SDL_Texture* VideoPlayer::uploadTo(SDL_Renderer* renderer) {
    const VideoFrame frame = currentFrame();
    if (!renderer || !frame.pixels) return nullptr;
    // A texture belongs to the renderer that made it and has a fixed size, so a change of either
    // needs a new one.
    if (texture_ &&
        (renderer != textureRenderer_ || frame.width != textureWidth_ || frame.height != textureHeight_))
        releaseTexture();
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width, frame.height);
        if (!texture_) {
            logWarning("video: cannot make a ", frame.width, "x", frame.height, " texture: ", SDL_GetError());
            return nullptr;
        }
        textureRenderer_ = renderer;
        textureWidth_ = frame.width;
        textureHeight_ = frame.height;
        // No shown picture has serial 0, since prepare() increments serial_ first, so a new
        // texture gets filled below.
        uploadedSerial_ = 0;
    }
    if (uploadedSerial_ != frame.serial) {
        if (SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch) != 0) {
            // uploadedSerial_ keeps its old value, so the next call tries the upload again.
            logWarning("video: texture update failed: ", SDL_GetError());
            return texture_;
        }
        uploadedSerial_ = frame.serial;
    }
    return texture_;
}

void VideoPlayer::releaseTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureRenderer_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
    uploadedSerial_ = 0;
}

}  // namespace engine
