#include "engine/video/VideoFileProbe.h"

#include <string_view>
#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/video/VideoStreams.h"

namespace engine {
namespace {

struct Container {
    AVFormatContext* format = nullptr;
    ~Container() { avformat_close_input(&format); }
};

VideoFileProbe::Result refuse(std::string why) {
    VideoFileProbe::Result r;
    r.error = std::move(why);
    return r;
}

}  // namespace

VideoFileProbe::Result VideoFileProbe::probe(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return refuse("video file not found: " + name);

    Container c;
    int r = avformat_open_input(&c.format, name.c_str(), nullptr, nullptr);
    if (r < 0)
        return refuse("not a playable video file (unknown format, damaged or cut short): " + name + " (" +
                      videostreams::avError(r) + ")");
    // FFmpeg reads a lone picture as a one-frame video; it is not a clip.
    const std::string_view demuxer = c.format->iformat->name;
    if (demuxer == "image2" || demuxer.ends_with("_pipe"))
        return refuse("a still picture, not a video: " + name);
    const int index = videostreams::pictureStream(c.format);
    if (index < 0) return refuse("no video stream in " + name);
    AVStream* stream = c.format->streams[index];
    // Containers that keep no codec header (raw streams) only know the picture size once a frame is
    // read; ours (mp4, webm) do, so this costs nothing for them.
    if (stream->codecpar->width <= 0 && (r = avformat_find_stream_info(c.format, nullptr)) < 0)
        return refuse("damaged video file, its streams cannot be read: " + name + " (" +
                      videostreams::avError(r) + ")");
    const AVCodecParameters* params = stream->codecpar;
    if (!avcodec_find_decoder(params->codec_id))
        return refuse("no decoder for the " + std::string(avcodec_get_name(params->codec_id)) + " video in " +
                      name);
    if (params->width <= 0 || params->height <= 0)
        return refuse("video stream without a picture size in " + name);
    if (params->width > videostreams::kMaxPictureSide || params->height > videostreams::kMaxPictureSide)
        return refuse("video picture too large (" + std::to_string(params->width) + "x" +
                      std::to_string(params->height) + ") in " + name);
    if (std::string cut = videostreams::truncation(c.format, stream, name); !cut.empty()) return refuse(cut);
    // An mp4 lists every frame up front; one that lists none has nothing to show.
    if (demuxer.find("mp4") != std::string_view::npos && avformat_index_get_entries_count(stream) == 0)
        return refuse("video file without pictures: " + name);

    Result ok;
    ok.ok = true;
    ok.width = params->width;
    ok.height = params->height;
    if (stream->duration > 0)
        ok.durationSeconds = double(stream->duration) * av_q2d(stream->time_base);
    else if (c.format->duration > 0)
        ok.durationSeconds = double(c.format->duration) / AV_TIME_BASE;
    ok.hasSound = videostreams::soundStream(c.format) >= 0;
    return ok;
}

}  // namespace engine
