/*
 * Answers questions about an opened container from its stream headers and index, without decoding.
 * truncation() relies on indexedEnd() and compares that end with the size of the file.
 */
#include "engine/video/VideoStreams.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
}

namespace engine::videostreams {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int pictureStream(const AVFormatContext* format) {
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* s = format->streams[i];
        if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return static_cast<int>(i);
    }
    return -1;
}

int soundStream(AVFormatContext* format) {
    const int best = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    return best >= 0 ? best : -1;
}

// Takes the largest end, not the last entry's, so the result does not depend on entries being in
// file order. Entries with a negative position are skipped.
std::int64_t indexedEnd(AVStream* stream) {
    std::int64_t end = 0;
    const int entries = avformat_index_get_entries_count(stream);
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry* e = avformat_index_get_entry(stream, i);
        if (e && e->pos >= 0) end = std::max(end, e->pos + e->size);
    }
    return end;
}

std::string truncation(AVFormatContext* format, AVStream* stream, const std::string& name) {
    const std::int64_t fileSize = format->pb ? avio_size(format->pb) : -1;
    // An unknown size cannot prove a cut, so it counts as whole. An indexed end of 5000 in a
    // 3000-byte file is reported.
    if (fileSize <= 0) return {};
    const std::int64_t end = indexedEnd(stream);
    if (end <= fileSize) return {};
    return "truncated video file " + name + ": it holds " + std::to_string(fileSize) + " of " +
           std::to_string(end) + " bytes";
}

}  // namespace engine::videostreams
