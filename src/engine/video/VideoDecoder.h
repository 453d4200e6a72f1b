#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

// Decodes the video stream of a local file into RGBA pictures with FFmpeg.
// Holds one frame of look-ahead: `next` is decoded but not yet shown, `current` is the picture the
// caller shows. Only the current picture is colour-converted, so skipped frames cost a decode only.
class VideoDecoder {
  public:
    enum class Status { Frame, End, Error };

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the file and decodes its first frame into the current picture. Output size 0 keeps the
    // source size; giving only one side keeps the aspect ratio. False with error() set on any failure,
    // including a file whose first frame cannot be decoded.
    bool open(const std::filesystem::path& path, int width = 0, int height = 0);
    void close();
    bool isOpen() const { return format_ != nullptr; }
    const std::string& error() const { return error_; }
    // A read or decode error stopped the stream; error() says where.
    bool broken() const { return broken_; }
    const std::filesystem::path& path() const { return path_; }

    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return pitch_; }
    int sourceWidth() const { return sourceWidth_; }
    int sourceHeight() const { return sourceHeight_; }
    double frameRate() const { return frameRate_; }
    double frameDuration() const { return 1.0 / frameRate_; }
    // From the container; 0 when it does not say.
    double durationSeconds() const { return duration_; }
    // Stream time of the first picture, the clip's time 0 (a sound track is timed against it).
    double startSeconds() const { return haveStart_ ? double(startPts_) * timeBase_ : 0.0; }

    // Makes sure a next frame is decoded. End once the stream is exhausted; Error stops for good.
    Status peek();
    // Presentation time of the next frame in seconds, first frame at 0. Only after peek() == Frame.
    double nextTime() const { return nextTime_; }
    // The next frame becomes the current picture (not yet converted).
    void advance();
    // Colour-converts the current picture into rgba() if it changed since the last call.
    bool convert();

    const std::uint8_t* rgba() const { return rgba_.get(); }
    double currentTime() const { return currentTime_; }

    // Back to the first frame: the following peek() returns it. The current picture stays until then.
    bool rewind();
    // Jumps forward to the last key frame at or before `seconds` if one lies after the next frame;
    // false (nothing changed) when there is none. Used to catch up after long hitches.
    bool skipTowards(double seconds);

  private:
    struct AvFree {
        void operator()(std::uint8_t* p) const;
    };

    bool fail(std::string text);
    // A mid-stream failure: sets error() and makes every later peek() report Error.
    bool breakOff(const std::string& what, int code);
    // The steps of open; each closes again and says why when it fails.
    bool openStream(const std::string& name);
    bool openDecoder(const std::string& name, int width, int height);
    void readTiming();
    bool decodeFirstPicture(const std::string& name);
    bool setUpOutput(int width, int height);
    double stampOf(const AVFrame* frame);
    void restartDecoding();

    std::filesystem::path path_;
    std::string error_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* next_ = nullptr;
    AVFrame* current_ = nullptr;
    SwsContext* sws_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0;
    std::int64_t startPts_ = 0;
    bool haveStart_ = false;
    bool draining_ = false;
    bool ended_ = false;
    bool hasNext_ = false;
    bool converted_ = false;
    bool broken_ = false;
    double lastStamp_ = -1;
    double nextTime_ = 0;
    double currentTime_ = 0;
    std::int64_t nextPts_ = 0, currentPts_ = 0;  // raw stream timestamps, for skipping ahead

    int width_ = 0, height_ = 0, pitch_ = 0;
    int sourceWidth_ = 0, sourceHeight_ = 0;
    double frameRate_ = 25;
    double duration_ = 0;
    std::string lastAvError_;
    std::unique_ptr<std::uint8_t, AvFree> rgba_;
    // Source layout the colour converter was set up for.
    int swsFormat_ = -1, swsWidth_ = 0, swsHeight_ = 0, swsSpace_ = -1, swsRange_ = -1;
};

}  // namespace engine
