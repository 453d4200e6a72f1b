/*
 * Opens a video file with FFmpeg, decodes its pictures one at a time and converts the chosen ones
 * to RGBA. peek() decodes ahead into next_ and stamps it, advance() makes that picture the current
 * one, and convert() scales the current one into rgba_. open() runs the same three steps once, so
 * a file that opens has a first picture ready. rewind() and skipTowards() move the demuxer and
 * then clear the decoder through restartDecoding(), while startPts_ stays, so times keep counting
 * from the first picture. A failure that sets broken_ stops decoding until the file is opened
 * again.
 */
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include "engine/core/Log.h"
#include "engine/video/VideoStreams.h"

namespace engine {
namespace {

using videostreams::avError;

constexpr int kMaxSide = videostreams::kMaxPictureSide;

std::string seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", t);
    return text;
}

// FFmpeg's own chatter (damaged headers, concealed errors) goes to the game log as debug lines; our
// error() texts already say what matters to the caller.
void forwardFfmpegLog(void* avcl, int level, const char* fmt, va_list args) {
    // FFmpeg's levels rise as messages matter less, so this lets warnings and worse through.
    // Checking the game's own level here spares the formatting when debug lines are off.
    if (level > AV_LOG_WARNING || Log::level() > LogLevel::Debug) return;
    char line[1024];
    // av_log_format_line2 keeps in this flag whether the next text starts a new line and needs a
    // prefix. It is per thread because FFmpeg's decoder threads may log at the same time.
    thread_local int printPrefix = 1;
    av_log_format_line2(avcl, level, fmt, args, line, sizeof line, &printPrefix);
    std::string_view text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (!text.empty()) logDebug("ffmpeg: ", text);
}

// The callback is global to the process, so one registration serves all decoders; call_once covers
// decoders created on different threads.
void routeFfmpegLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(forwardFfmpegLog); });
}

int swsColorSpace(AVColorSpace space) {
    switch (space) {
        case AVCOL_SPC_BT709:
            return SWS_CS_ITU709;
        case AVCOL_SPC_FCC:
            return SWS_CS_FCC;
        case AVCOL_SPC_SMPTE240M:
            return SWS_CS_SMPTE240M;
        case AVCOL_SPC_BT2020_NCL:
        case AVCOL_SPC_BT2020_CL:
            return SWS_CS_BT2020;
        default:
            // Streams that name no matrix, or one not listed here, get swscale's default, the
            // BT.601 coefficients.
            return SWS_CS_DEFAULT;
    }
}

// The "J" formats are full-range aliases swscale warns about; convert them with the range flag instead.
AVPixelFormat plainFormat(AVPixelFormat format, bool& fullRange) {
    // fullRange is set but not cleared, so a range the caller already took from the frame's colour
    // data survives for the other formats.
    switch (format) {
        case AV_PIX_FMT_YUVJ420P:
            fullRange = true;
            return AV_PIX_FMT_YUV420P;
        case AV_PIX_FMT_YUVJ422P:
            fullRange = true;
            return AV_PIX_FMT_YUV422P;
        case AV_PIX_FMT_YUVJ444P:
            fullRange = true;
            return AV_PIX_FMT_YUV444P;
        case AV_PIX_FMT_YUVJ440P:
            fullRange = true;
            return AV_PIX_FMT_YUV440P;
        case AV_PIX_FMT_YUVJ411P:
            fullRange = true;
            return AV_PIX_FMT_YUV411P;
        default:
            return format;
    }
}

}  // namespace

// The pixel buffer comes from av_mallocz, and FFmpeg's allocations must be released with av_free,
// not delete.
void VideoDecoder::AvFree::operator()(std::uint8_t* p) const {
    av_free(p);
}

VideoDecoder::VideoDecoder() {
    routeFfmpegLog();
}

VideoDecoder::~VideoDecoder() {
    close();
}

bool VideoDecoder::fail(std::string text) {
    error_ = std::move(text);
    return false;
}

// Returns the object to its unopened state; it is also the way out of a half-finished open(), as
// the free calls accept null. lastAvError_ is cleared as well, so callers that want it in a
// message copy it first, while error_ is kept. The swscale key fields go to -1 so that the next
// convert() sets up its context afresh.
void VideoDecoder::close() {
    sws_freeContext(sws_);
    sws_ = nullptr;
    av_frame_free(&next_);
    av_frame_free(&current_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    rgba_.reset();
    stream_ = -1;
    haveStart_ = draining_ = ended_ = hasNext_ = converted_ = broken_ = false;
    lastStamp_ = -1;
    lastAvError_.clear();
    nextTime_ = currentTime_ = 0;
    nextPts_ = currentPts_ = AV_NOPTS_VALUE;
    width_ = height_ = pitch_ = sourceWidth_ = sourceHeight_ = 0;
    frameRate_ = 25;
    duration_ = 0;
    swsFormat_ = swsSpace_ = swsRange_ = -1;
    swsWidth_ = swsHeight_ = 0;
}

// The order matters: openDecoder() needs the stream chosen by openStream(), setUpOutput() needs
// the source size stored by readTiming(), and decodeFirstPicture() needs the packet, both frames
// and the pixel buffer.
bool VideoDecoder::open(const std::filesystem::path& path, int width, int height) {
    close();
    path_ = path;
    error_.clear();
    const std::string name = path.string();
    if (!openStream(name) || !openDecoder(name, width, height)) return false;
    readTiming();

    packet_ = av_packet_alloc();
    next_ = av_frame_alloc();
    current_ = av_frame_alloc();
    if (!packet_ || !next_ || !current_ || !setUpOutput(width, height)) {
        close();
        return fail("out of memory opening " + name);
    }
    return decodeFirstPicture(name);
}

bool VideoDecoder::openStream(const std::string& name) {
    // The error_code overloads report trouble without throwing. Both checks exist to give a
    // clearer message than FFmpeg's open error would.
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return fail("video file not found: " + name);
    if (std::filesystem::is_directory(path_, ec)) return fail("video path is a folder, not a file: " + name);

    // A failed avformat_open_input leaves format_ null, so there is nothing to close here, unlike
    // on the later paths.
    int r = avformat_open_input(&format_, name.c_str(), nullptr, nullptr);
    if (r < 0)
        return fail("not a playable video file (unknown format, damaged or cut short): " + name + " (" +
                    avError(r) + ")");
    if ((r = avformat_find_stream_info(format_, nullptr)) < 0) {
        close();
        return fail("damaged video file, its streams cannot be read: " + name + " (" + avError(r) + ")");
    }

    stream_ = videostreams::pictureStream(format_);
    if (stream_ < 0) {
        close();
        return fail("no video stream in " + name);
    }
    AVStream* stream = format_->streams[stream_];
    // A container with an index (mp4) says where every frame lies: a cut-off download shows up here,
    // before anything plays.
    if (std::string cut = videostreams::truncation(format_, stream, name); !cut.empty()) {
        close();
        return fail(cut);
    }
    return true;
}

bool VideoDecoder::openDecoder(const std::string& name, int width, int height) {
    AVStream* stream = format_->streams[stream_];
    const AVCodecParameters* params = stream->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(params->codec_id);
    if (!decoder) {
        std::string codec = avcodec_get_name(params->codec_id);
        close();
        return fail("no decoder for the " + codec + " video in " + name);
    }
    // setUpOutput() divides by these sizes to keep the aspect ratio, so zero must not get past
    // this point.
    if (params->width <= 0 || params->height <= 0) {
        close();
        return fail("video stream without a picture size in " + name);
    }
    if (params->width > kMaxSide || params->height > kMaxSide || width > kMaxSide || height > kMaxSide) {
        const std::string size = std::to_string(params->width) + "x" + std::to_string(params->height);
        close();
        return fail("video picture too large (" + size + ", or the size asked for) in " + name);
    }

    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, params) < 0) {
        close();
        return fail("out of memory opening " + name);
    }
    // A few threads keep a large clip smooth; more only add start-up latency for small ones.
    codec_->thread_count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    if (const int r = avcodec_open2(codec_, decoder, nullptr); r < 0) {
        close();
        return fail("cannot start the " + std::string(decoder->name) + " decoder for " + name + " (" +
                    avError(r) + ")");
    }
    return true;
}

// Values the file does not give keep what close() set: 25 frames a second and a duration of 0. The
// stream's own duration is preferred; the container's is counted in microseconds, so 12500000
// becomes 12.5 s.
void VideoDecoder::readTiming() {
    AVStream* stream = format_->streams[stream_];
    const AVCodecParameters* params = stream->codecpar;
    sourceWidth_ = params->width;
    sourceHeight_ = params->height;
    timeBase_ = av_q2d(stream->time_base);
    const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    if (rate.num > 0 && rate.den > 0) frameRate_ = std::clamp(av_q2d(rate), 1.0, 240.0);
    if (stream->duration > 0) {
        duration_ = static_cast<double>(stream->duration) * timeBase_;
    } else if (format_->duration > 0) {
        duration_ = static_cast<double>(format_->duration) / AV_TIME_BASE;
    }
}

bool VideoDecoder::decodeFirstPicture(const std::string& name) {
    // Only a file whose first picture decodes counts as opened.
    const Status first = peek();
    // End without a picture is a failure as well, but it has no FFmpeg error to quote. The text is
    // put together before close() clears lastAvError_.
    if (first != Status::Frame) {
        std::string why = "no picture could be decoded";
        if (first == Status::Error) why += " (" + lastAvError_ + ")";
        close();
        return fail("truncated or damaged video file " + name + ": " + why);
    }
    advance();
    if (!convert()) {
        std::string why = error_;
        close();
        return fail(why);
    }
    return true;
}

// A side of zero or less means "work it out": with neither given the source size is used, with one
// given the other follows the aspect ratio. A 1920x1080 source asked for height 540 gets width
// 960. With both given the picture is stretched to fit.
bool VideoDecoder::setUpOutput(int width, int height) {
    if (width <= 0 && height <= 0) {
        width = sourceWidth_;
        height = sourceHeight_;
    } else if (width <= 0) {
        width = std::clamp(static_cast<int>(std::lround(double(height) * sourceWidth_ / sourceHeight_)), 1,
                           kMaxSide);
    } else if (height <= 0) {
        height = std::clamp(static_cast<int>(std::lround(double(width) * sourceHeight_ / sourceWidth_)), 1,
                            kMaxSide);
    }
    // The pitch may exceed the visible row: a width of 100 needs 400 bytes and gets 448. Readers
    // of the buffer must step by pitch_, not by width_ * 4.
    width_ = width;
    height_ = height;
    // Rows on 64-byte boundaries let swscale use its vector paths.
    pitch_ = FFALIGN(width_ * 4, 64);
    rgba_.reset(static_cast<std::uint8_t*>(
        av_mallocz(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height_))));
    return rgba_ != nullptr;
}

// Turns a frame's timestamp into seconds since the first stamped picture, which fixes startPts_.
// With a start of 500 and a time base of 1/1000 s, a stamp of 540 gives 0.04 s. A frame without a
// stamp follows the last one by one frame duration, or gets 0 if there is none. It also updates
// lastStamp_ and nextPts_, so it must run once per decoded frame, in order.
double VideoDecoder::stampOf(const AVFrame* frame) {
    std::int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = frame->pts;
    double t;
    if (pts == AV_NOPTS_VALUE) {
        t = lastStamp_ < 0 ? 0.0 : lastStamp_ + frameDuration();
    } else {
        if (!haveStart_) {
            startPts_ = pts;
            haveStart_ = true;
        }
        t = static_cast<double>(pts - startPts_) * timeBase_;
    }
    // Broken timestamps must not run backwards, or playback would stall on them.
    if (lastStamp_ >= 0 && t < lastStamp_) t = lastStamp_;
    if (t < 0) t = 0;
    lastStamp_ = t;
    nextPts_ = pts;
    return t;
}

// Marks the decoder as broken and records where: the time of the picture in hand if there is one,
// else the latest time reached. It returns false so that rewind() can return it directly.
bool VideoDecoder::breakOff(const std::string& what, int code) {
    broken_ = true;
    lastAvError_ = avError(code);
    const double at = hasNext_ ? nextTime_ : std::max(currentTime_, lastStamp_);
    error_ = what + " at " + seconds(at) + " in " + path_.string() + ": " + lastAvError_;
    return false;
}

// Makes sure a decoded picture waits in next_, without touching the current one. Repeated calls
// return the same picture until advance() takes it. The loop asks the decoder first and feeds it
// one packet when it answers EAGAIN, because with reordered frames several packets may go in
// before a picture comes out.
VideoDecoder::Status VideoDecoder::peek() {
    if (!isOpen() || broken_) return Status::Error;
    if (hasNext_) return Status::Frame;
    if (ended_) return Status::End;
    for (;;) {
        int r = avcodec_receive_frame(codec_, next_);
        if (r == 0) {
            nextTime_ = stampOf(next_);
            hasNext_ = true;
            return Status::Frame;
        }
        if (r == AVERROR_EOF) {
            ended_ = true;
            return Status::End;
        }
        if (r != AVERROR(EAGAIN)) {
            breakOff("video decoding failed", r);
            return Status::Error;
        }
        if (draining_) {
            ended_ = true;
            return Status::End;
        }
        r = av_read_frame(format_, packet_);
        if (r == AVERROR_EOF) {
            // A read error hidden behind the end of the file is still damage.
            if (format_->pb && format_->pb->error < 0) {
                breakOff("reading the video failed", format_->pb->error);
                return Status::Error;
            }
            // A null packet switches the decoder to draining, so the pictures it held back for
            // reordering still come out before End.
            draining_ = true;
            r = avcodec_send_packet(codec_, nullptr);
            if (r < 0 && r != AVERROR_EOF) {
                breakOff("video decoding failed", r);
                return Status::Error;
            }
            continue;
        }
        if (r < 0) {
            breakOff("reading the video failed", r);
            return Status::Error;
        }
        if (packet_->stream_index != stream_) {
            av_packet_unref(packet_);
            continue;
        }
        // The demuxer marks packets it could not read in full.
        if (packet_->flags & AV_PKT_FLAG_CORRUPT) {
            av_packet_unref(packet_);
            // Damage ends the playback here, whereas SoundTrackDecoder leaves such a packet out
            // and plays on.
            breakOff("damaged video data", AVERROR_INVALIDDATA);
            return Status::Error;
        }
        r = avcodec_send_packet(codec_, packet_);
        // Released before the result is looked at, so the error path does not keep the packet's
        // data.
        av_packet_unref(packet_);
        if (r < 0 && r != AVERROR(EAGAIN)) {
            breakOff("video decoding failed", r);
            return Status::Error;
        }
    }
}

// Moves the reference instead of copying pixels, which leaves next_ blank for the next decode.
// Clearing converted_ is all that happens to the output: rgba_ keeps the previous picture until
// convert() runs, so pictures passed over cost no conversion.
void VideoDecoder::advance() {
    if (!hasNext_) return;
    av_frame_unref(current_);
    av_frame_move_ref(current_, next_);
    currentTime_ = nextTime_;
    currentPts_ = nextPts_;
    hasNext_ = false;
    converted_ = false;
}

// Does the scaling at most once per picture; converted_ makes further calls free until the next
// advance().
bool VideoDecoder::convert() {
    if (!isOpen() || !current_->data[0]) return false;
    if (converted_) return true;
    bool fullRange = current_->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat format = plainFormat(static_cast<AVPixelFormat>(current_->format), fullRange);
    const int space = swsColorSpace(current_->colorspace);
    const int range = fullRange ? 1 : 0;
    // The scaler is set up again when the picture's size, format or colour handling changes
    // mid-stream. Matrix and range are compared here because sws_getCachedContext does not look at
    // them.
    if (format != swsFormat_ || current_->width != swsWidth_ || current_->height != swsHeight_ ||
        space != swsSpace_ || range != swsRange_) {
        sws_ = sws_getCachedContext(sws_, current_->width, current_->height, format, width_, height_,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws_) {
            broken_ = true;
            return fail("cannot convert the " +
                        std::string(av_get_pix_fmt_name(format) ? av_get_pix_fmt_name(format) : "unknown") +
                        " pictures of " + path_.string());
        }
        // Fails harmlessly for RGB sources, which have no colour matrix.
        sws_setColorspaceDetails(sws_, sws_getCoefficients(space), range, sws_getCoefficients(SWS_CS_DEFAULT),
                                 1, 0, 1 << 16, 1 << 16);
        // Stored after the setup has succeeded, so the key describes the context in sws_.
        swsFormat_ = format;
        swsWidth_ = current_->width;
        swsHeight_ = current_->height;
        swsSpace_ = space;
        swsRange_ = range;
    }
    std::uint8_t* dst[4] = {rgba_.get(), nullptr, nullptr, nullptr};
    int dstStride[4] = {pitch_, 0, 0, 0};
    sws_scale(sws_, current_->data, current_->linesize, 0, current_->height, dst, dstStride);
    converted_ = true;
    return true;
}

// Must follow each successful seek: the decoder still holds pictures from the old place, and so
// may next_. lastStamp_ has to be reset, or stampOf() would raise the earlier times after a rewind
// to the old one. The current picture stays on show until the next advance().
void VideoDecoder::restartDecoding() {
    avcodec_flush_buffers(codec_);
    av_frame_unref(next_);
    hasNext_ = draining_ = ended_ = false;
    lastStamp_ = -1;
}

bool VideoDecoder::rewind() {
    if (!isOpen() || broken_) return false;
    const std::int64_t start = haveStart_ ? startPts_ : 0;
    // Passing start as both the wanted and the latest position keeps the seek from landing after
    // the first picture.
    int r = avformat_seek_file(format_, stream_, INT64_MIN, start, start, 0);
    if (r < 0) r = av_seek_frame(format_, stream_, start, AVSEEK_FLAG_BACKWARD);
    if (r < 0) return breakOff("rewinding the video failed", r);
    restartDecoding();
    return true;
}

// Jumps to a key frame nearer the target when that saves decoding. False means no jump was made,
// not that the video is broken: broken_ stays unset and decoding can go on from where it was.
// After true, the pictures between the key frame and the target still come out of peek() one by
// one.
bool VideoDecoder::skipTowards(double target) {
    if (!isOpen() || broken_ || !haveStart_) return false;
    AVStream* stream = format_->streams[stream_];
    // The index holds decode times, which run ahead of display times by the reorder delay; a key frame
    // found this way shows at or before the target.
    const double delay = stream->codecpar->video_delay * frameDuration();
    // At 25 frames a second with a reorder delay of 2 frames, a target of 10 s is looked up in the
    // index at 9.92 s, while the seek itself aims at 10 s.
    const std::int64_t goal = startPts_ + static_cast<std::int64_t>(std::floor(target / timeBase_));
    const std::int64_t goalDecode =
        startPts_ + static_cast<std::int64_t>(std::floor((target - delay) / timeBase_));
    const int index = av_index_search_timestamp(stream, goalDecode, AVSEEK_FLAG_BACKWARD);
    if (index < 0) return false;
    const AVIndexEntry* entry = avformat_index_get_entry(stream, index);
    const std::int64_t reached = hasNext_ ? nextPts_ : currentPts_;
    // Only worth it when the key frame lies ahead of what is already decoded.
    if (!entry || reached == AV_NOPTS_VALUE || entry->timestamp <= reached) return false;
    // Demuxers seek by display time: the last key frame shown at or before the goal.
    const int r = av_seek_frame(format_, stream_, goal, AVSEEK_FLAG_BACKWARD);
    if (r < 0) return false;
    restartDecoding();
    return true;
}

}  // namespace engine
