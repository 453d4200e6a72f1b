/*
 * Reads one sound track through FFmpeg and hands it out as interleaved 16-bit samples, counted in
 * output frames from the video's first picture. read() pulls: with nothing waiting it calls
 * decodeMore(), which moves packets through the decoder into convert(), and that appends to
 * waiting_. position_ is the frame the caller is owed next and waitingFrom_ the clip frame of the
 * oldest waiting sample; read() pads or drops until the two meet. A seek empties waiting_ and
 * clears placed_, so the next decoded frame is placed on the clock anew.
 */
#include "engine/video/SoundTrackDecoder.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "engine/video/VideoStreams.h"

namespace engine {
namespace {

// Beyond this the frames in between are jumped over by a seek instead of decoded and dropped.
constexpr double kSeekBeyondSeconds = 2.0;

}  // namespace

SoundTrackDecoder::~SoundTrackDecoder() {
    close();
}

bool SoundTrackDecoder::fail(std::string text) {
    error_ = std::move(text);
    return false;
}

// The FFmpeg free calls accept null and reset the pointers, so this works on a half-opened decoder
// and may be repeated. error_ and noTrack_ are left alone, so the outcome of a failed open() can
// still be read afterwards.
void SoundTrackDecoder::close() {
    swr_free(&swr_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    stream_ = -1;
    waiting_.clear();
    waitingHead_ = 0;
    waitingFrom_ = position_ = 0;
    placed_ = draining_ = ended_ = false;
}

bool SoundTrackDecoder::open(const std::filesystem::path& path, int rate, int channels,
                             double originSeconds) {
    close();
    error_.clear();
    noTrack_ = false;
    name_ = path.string();
    if (rate <= 0 || channels <= 0) return fail("no output format for the sound of " + name_);
    rate_ = rate;
    channels_ = channels;
    origin_ = originSeconds;

    // On failure avformat_open_input leaves format_ null, so this path needs no close().
    int r = avformat_open_input(&format_, name_.c_str(), nullptr, nullptr);
    if (r < 0) return fail("cannot read " + name_ + " (" + videostreams::avError(r) + ")");
    stream_ = videostreams::soundStream(format_);
    if (stream_ < 0) {
        close();
        noTrack_ = true;
        return fail("no sound track in " + name_);
    }
    // This demuxer reads the sound only; the pictures have their own.
    for (unsigned i = 0; i < format_->nb_streams; ++i)
        if (int(i) != stream_) format_->streams[i]->discard = AVDISCARD_ALL;
    // Probing reads ahead in the file, so it is done just when the header lacks the sample rate or
    // the channel count.
    AVStream* stream = format_->streams[stream_];
    if ((stream->codecpar->sample_rate <= 0 || stream->codecpar->ch_layout.nb_channels <= 0) &&
        (r = avformat_find_stream_info(format_, nullptr)) < 0) {
        close();
        return fail("the sound track of " + name_ + " cannot be read (" + videostreams::avError(r) + ")");
    }
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) {
        // The codec id is read before close(), which frees the stream holding it.
        const std::string codec = avcodec_get_name(stream->codecpar->codec_id);
        close();
        return fail("no decoder for the " + codec + " sound in " + name_);
    }
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, stream->codecpar) < 0) {
        close();
        return fail("out of memory opening the sound of " + name_);
    }
    codec_->thread_count = 1;  // a few hundred packets a second at most
    codec_->pkt_timebase = stream->time_base;
    if ((r = avcodec_open2(codec_, decoder, nullptr)) < 0) {
        close();
        return fail("cannot start the " + std::string(decoder->name) + " decoder for the sound of " + name_ +
                    " (" + videostreams::avError(r) + ")");
    }
    timeBase_ = av_q2d(stream->time_base);
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!packet_ || !frame_) {
        close();
        return fail("out of memory opening the sound of " + name_);
    }
    return true;
}

// Resamples one decoded frame onto the end of waiting_; null instead of a frame drains what the
// resampler has buffered. True does not promise new samples, as the resampler may hold them back,
// so decodeMore() counts the waiting frames itself.
bool SoundTrackDecoder::convert(const AVFrame* frame) {
    // Set up from a decoded frame, which states the sample format really delivered. seekTo() frees
    // the resampler, so this runs again after a jump.
    if (frame && !swr_) {
        AVChannelLayout in{};
        if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame->ch_layout.nb_channels <= 0)
            av_channel_layout_default(&in, std::max(frame->ch_layout.nb_channels, 1));
        else
            av_channel_layout_copy(&in, &frame->ch_layout);
        AVChannelLayout out{};
        av_channel_layout_default(&out, channels_);
        const int r =
            swr_alloc_set_opts2(&swr_, &out, AV_SAMPLE_FMT_S16, rate_, &in,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        if (r < 0 || swr_init(swr_) < 0) {
            swr_free(&swr_);
            return fail("cannot convert the sound of " + name_ + " to " + std::to_string(rate_) + " Hz");
        }
    }
    if (!swr_) return true;
    if (frame && !placed_) {
        // The first sound after an open or a seek says where on the clip's clock it lies.
        std::int64_t pts = frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) pts = frame->pts;
        // With an origin of 1.0 s and 48000 Hz output, a first frame stamped 1.5 s lands at clip
        // frame 24000 and read() fills the gap with silence; one stamped 0.5 s lands at -24000 and
        // read() drops that half second. Without a timestamp the sound is taken to start at
        // position_.
        const double at =
            pts == AV_NOPTS_VALUE ? double(position_) / rate_ : double(pts) * timeBase_ - origin_;
        waitingFrom_ = std::llround(at * rate_);
        placed_ = true;
    }
    // An upper bound that includes delayed samples; waiting_ grows by it and is cut back below to
    // the n frames produced.
    const int room = swr_get_out_samples(swr_, frame ? frame->nb_samples : 0);
    if (room <= 0) return true;
    const std::size_t before = waiting_.size();
    waiting_.resize(before + std::size_t(room) * std::size_t(channels_));
    auto* out = reinterpret_cast<std::uint8_t*>(waiting_.data() + before);
    const int n = swr_convert(swr_, &out, room,
                              frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr,
                              frame ? frame->nb_samples : 0);
    if (n < 0) {
        waiting_.resize(before);
        return fail("converting the sound of " + name_ + " failed (" + videostreams::avError(n) + ")");
    }
    waiting_.resize(before + std::size_t(n) * std::size_t(channels_));
    return true;
}

// Asks the decoder first and feeds it a packet on EAGAIN, since a packet may yield several frames
// or none. ended_ is set at the end of the track and on errors alike, so later calls return at
// once.
bool SoundTrackDecoder::decodeMore() {
    if (!isOpen() || ended_) return false;
    const auto waitingFrames = [this] { return waiting_.size() / std::size_t(channels_) - waitingHead_; };
    const std::size_t had = waitingFrames();
    for (;;) {
        int r = avcodec_receive_frame(codec_, frame_);
        if (r == 0) {
            const bool ok = convert(frame_);
            av_frame_unref(frame_);
            if (!ok) {
                ended_ = true;
                return false;
            }
            if (waitingFrames() > had) return true;
            continue;
        }
        // While draining no more packets will come, so EAGAIN counts as the end too. The
        // converter's tail may still add frames; this call then returns true with ended_ already
        // set.
        if (r == AVERROR_EOF || (r == AVERROR(EAGAIN) && draining_)) {
            convert(nullptr);  // what the converter still holds
            ended_ = true;
            return waitingFrames() > had;
        }
        if (r != AVERROR(EAGAIN)) {
            ended_ = true;
            return fail("decoding the sound of " + name_ + " failed (" + videostreams::avError(r) + ")");
        }
        r = av_read_frame(format_, packet_);
        if (r == AVERROR_EOF) {
            draining_ = true;
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (r < 0) {
            ended_ = true;
            return fail("reading the sound of " + name_ + " failed (" + videostreams::avError(r) + ")");
        }
        if (packet_->stream_index == stream_) {
            // A damaged packet is left out: a moment of missing sound, not the end of it.
            if (!(packet_->flags & AV_PKT_FLAG_CORRUPT)) avcodec_send_packet(codec_, packet_);
        }
        av_packet_unref(packet_);
    }
}

// Each pass decodes more, adds silence, drops early samples or copies. Asked for 1000 frames with
// position_ at 0 and waitingFrom_ at 400, it adds 400 silent frames, then copies up to 600 waiting
// ones. No silence is added after the track's end; the count returned falls short instead.
int SoundTrackDecoder::read(int frames, std::vector<std::int16_t>& out) {
    int produced = 0;
    while (isOpen() && produced < frames) {
        const std::size_t waiting = waiting_.size() / std::size_t(channels_) - waitingHead_;
        if (!placed_ || waiting == 0) {
            if (!decodeMore()) break;
            continue;
        }
        const int want = frames - produced;
        if (waitingFrom_ > position_) {  // the track starts after this moment
            const int n = int(std::min<std::int64_t>(want, waitingFrom_ - position_));
            out.insert(out.end(), std::size_t(n) * std::size_t(channels_), 0);
            position_ += n;
            produced += n;
        } else if (waitingFrom_ < position_) {  // sound from before the moment asked for
            const std::size_t n =
                std::size_t(std::min<std::int64_t>(std::int64_t(waiting), position_ - waitingFrom_));
            // position_ stays put here, since dropped samples are not handed out.
            waitingHead_ += n;
            waitingFrom_ += std::int64_t(n);
        } else {
            const std::size_t n = std::min(waiting, std::size_t(want));
            const auto from = waiting_.begin() + std::ptrdiff_t(waitingHead_ * std::size_t(channels_));
            out.insert(out.end(), from, from + std::ptrdiff_t(n * std::size_t(channels_)));
            waitingHead_ += n;
            waitingFrom_ += std::int64_t(n);
            position_ += std::int64_t(n);
            produced += int(n);
        }
        if (waitingHead_ * std::size_t(channels_) == waiting_.size()) {
            waiting_.clear();
            waitingHead_ = 0;
        }
    }
    return produced;
}

// Going back needs a seek because samples already taken are gone. At 48000 Hz a step ahead of
// 96000 frames is still decoded through; 96001 seeks.
bool SoundTrackDecoder::skipTo(std::int64_t frame) {
    if (!isOpen()) return false;
    if (frame < position_ || frame - position_ > std::int64_t(kSeekBeyondSeconds * rate_))
        return seekTo(frame);
    position_ = frame;  // the next read drops what lies before it
    return true;
}

bool SoundTrackDecoder::seekTo(std::int64_t frame) {
    if (!isOpen()) return false;
    frame = std::max<std::int64_t>(frame, 0);
    // Frame 96000 at 48000 Hz is 2 s; an origin of 0.5 s makes it 2.5 s in the stream, about tick
    // 2500 with a time base of 1/1000 s. The seek may land earlier, and read() drops the surplus.
    const auto target = std::int64_t(std::floor((double(frame) / rate_ + origin_) / timeBase_));
    int r = av_seek_frame(format_, stream_, target, AVSEEK_FLAG_BACKWARD);
    if (r < 0) r = avformat_seek_file(format_, stream_, INT64_MIN, target, target, 0);
    if (r < 0) {
        ended_ = true;
        return fail("seeking in the sound of " + name_ + " failed (" + videostreams::avError(r) + ")");
    }
    avcodec_flush_buffers(codec_);
    swr_free(&swr_);  // its delay line holds sound from before the jump
    waiting_.clear();
    waitingHead_ = 0;
    placed_ = draining_ = ended_ = false;
    position_ = frame;
    return true;
}

}  // namespace engine
