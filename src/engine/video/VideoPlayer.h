#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/video/SoundTrackDecoder.h"
#include "engine/video/VideoDecoder.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class AudioStream;
class AudioSystem;

enum class VideoState { Idle, Preparing, Prepared, Playing, Paused, Finished, Error };

const char* videoStateName(VideoState state);

// The picture a player shows: RGBA, 4 bytes a pixel, rows `pitch` bytes apart.
struct VideoFrame {
    const std::uint8_t* pixels = nullptr;  // null when nothing is prepared
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::uint64_t serial = 0;  // changes whenever another picture is shown, across clips too
    int index = 0;             // frame number of the picture within the clip, from 0
    double time = 0;           // its presentation time, seconds from the clip start
};

// Plays a local video file, driven by the caller's time steps (game or unscaled).
// prepare() runs synchronously today; callers wait on isPrepared() so it may become asynchronous.
// Frames that fall due within one step are decoded but not converted or shown, so a long hitch costs
// at most a pass over the clip (less where key frames allow a jump), never a slow crawl.
//
// With a sound output set, the clip's sound track plays through that audio system's mixer as an
// AudioStream. The pictures keep the time: each step hands the mixer the sound up to a little
// ahead of the picture, and sound the mixer has fallen behind on is dropped, so the two stay
// together through hitches and a slow or missing device. Anything that stops the pictures (pause,
// stop, close, the end, an error, or no more steps) stops the sound within that little lead.
class VideoPlayer {
  public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Opens the file and shows its first frame; on failure state() is Error and error() says why.
    // A size of 0 keeps the source size (see VideoDecoder::open).
    bool prepare(const std::filesystem::path& path, int width = 0, int height = 0);
    // Lets go of the file and the picture; back to Idle.
    void close();

    // Where the sound track plays; null (the default) plays the pictures only. Taken at the next
    // prepare(). The system must outlive the prepared clip, or be the live AudioSystem::instance().
    void setSoundOutput(AudioSystem* system, AudioBus bus = AudioBus::Effects);
    // Muted: no sound is decoded or handed to the mixer; unmuting picks it up where the picture is.
    void setSoundMuted(bool muted);
    bool soundMuted() const { return soundMuted_; }
    // The prepared clip's sound on the mixer; null when it has none or no output was set.
    const AudioStream* sound() const { return stream_.get(); }
    // Why a clip with a sound track plays without it ("" when it plays, or there is none).
    const std::string& soundError() const { return soundError_; }

    bool isPrepared() const;
    VideoState state() const { return state_; }
    const std::string& error() const { return error_; }
    const std::filesystem::path& path() const { return decoder_.path(); }

    // Starts or resumes; from Finished it starts over. False when nothing is prepared.
    bool play();
    void pause();
    // Stops and goes back to the first frame; stays prepared.
    void stop();
    void setLooping(bool on) { looping_ = on; }
    bool looping() const { return looping_; }

    // Advances playback by dt seconds while playing.
    void update(double dt);

    bool isPlaying() const { return state_ == VideoState::Playing; }
    // The end of a non-looping clip was reached.
    bool finished() const { return state_ == VideoState::Finished; }
    // Playback position in seconds.
    double time() const { return clock_; }

    VideoFrame currentFrame() const;
    int width() const { return decoder_.width(); }
    int height() const { return decoder_.height(); }
    double durationSeconds() const { return decoder_.durationSeconds(); }
    double frameRate() const { return decoder_.isOpen() ? decoder_.frameRate() : 0.0; }

    // Copies the current picture into a streaming texture of this renderer, only when it changed.
    // Returns the texture (null when nothing is prepared or the texture cannot be made).
    SDL_Texture* uploadTo(SDL_Renderer* renderer);
    SDL_Texture* texture() const { return texture_; }
    // Must run before the renderer that owns the texture is destroyed.
    void releaseTexture();

    // How far ahead of the picture the mixer is handed sound: a device's buffer and a frame.
    static constexpr double kSoundLeadSeconds = 0.1;

  private:
    bool showFirstFrame();
    void breakOff(std::string text);
    void openSound(const std::filesystem::path& path);
    // Hands the mixer the sound from where it has got to up to the picture's time plus the lead.
    void feedSound();
    // The sound starts again from the clip's start (a loop, a replay, a stop).
    void restartSound();

    VideoDecoder decoder_;
    VideoState state_ = VideoState::Idle;
    std::string error_;
    bool looping_ = false;
    double clock_ = 0;
    bool endKnown_ = false;
    double endTime_ = 0;  // when the last frame's time is over, known once the end was decoded
    std::uint64_t serial_ = 0;
    bool atStart_ = false;  // the first frame is shown and playback has not moved past it

    AudioSystem* soundSystem_ = nullptr;
    AudioBus soundBus_ = AudioBus::Effects;
    bool soundMuted_ = false;
    SoundTrackDecoder track_;
    std::unique_ptr<AudioStream> stream_;
    std::int64_t soundEnd_ = 0;  // clip frame (at the stream's rate) after the last one handed over
    std::vector<std::int16_t> soundBuffer_;
    std::string soundError_;

    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* textureRenderer_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    std::uint64_t uploadedSerial_ = 0;
};

}  // namespace engine
