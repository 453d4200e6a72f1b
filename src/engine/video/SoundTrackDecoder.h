#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace engine {

// Decodes the sound track of a video file into interleaved 16-bit frames at the rate and channel
// count asked for, on the clip's own clock: frame 0 is the moment of the video's first picture, so
// a track that starts later begins with silence and sound before that moment is dropped. It reads
// the file through a demuxer of its own, so the pictures and the sound each read at their pace.
class SoundTrackDecoder {
  public:
    SoundTrackDecoder() = default;
    ~SoundTrackDecoder();
    SoundTrackDecoder(const SoundTrackDecoder&) = delete;
    SoundTrackDecoder& operator=(const SoundTrackDecoder&) = delete;

    // `originSeconds` is the stream time of the video's first picture. False, with error() set, when
    // the file has no sound track (error() then says so) or it cannot be decoded.
    bool open(const std::filesystem::path& path, int rate, int channels, double originSeconds);
    void close();
    bool isOpen() const { return format_ != nullptr; }
    const std::string& error() const { return error_; }
    // The last open() failed because the file has no sound track at all, which is no fault.
    bool noTrack() const { return noTrack_; }

    // Appends the next `frames` frames from position() on; fewer once the track has ended (or broke
    // off: error() then says where). Returns how many were appended.
    int read(int frames, std::vector<std::int16_t>& out);
    // The next read starts at clip frame `frame`: frames before it are decoded and dropped, or,
    // further ahead than a couple of seconds, jumped over by a seek.
    bool skipTo(std::int64_t frame);
    // Back to clip frame 0.
    bool rewind() { return seekTo(0); }
    // Output frames from the clip's start to the next one read().
    std::int64_t position() const { return position_; }
    bool ended() const { return ended_; }
    int rate() const { return rate_; }
    int channels() const { return channels_; }

  private:
    bool fail(std::string text);
    bool seekTo(std::int64_t frame);
    // Decodes until at least one more converted frame is waiting; false at the end of the track.
    bool decodeMore();
    bool convert(const AVFrame* frame);

    std::string error_;
    std::string name_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwrContext* swr_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0;
    double origin_ = 0;
    int rate_ = 0, channels_ = 0;
    // Converted frames waiting, the first of them at clip frame waitingFrom_ (once `placed_`).
    std::vector<std::int16_t> waiting_;
    std::size_t waitingHead_ = 0;  // frames already taken from the front of waiting_
    std::int64_t waitingFrom_ = 0;
    bool placed_ = false;
    std::int64_t position_ = 0;
    bool draining_ = false;
    bool ended_ = false;
    bool noTrack_ = false;
};

}  // namespace engine
