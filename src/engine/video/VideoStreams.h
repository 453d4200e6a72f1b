#pragma once
// What the video decoder and the file probe both need to know about an opened FFmpeg container.
// Internal to engine/video: callers use VideoDecoder, VideoFileProbe and VideoPlayer.
#include <cstdint>
#include <string>

struct AVFormatContext;
struct AVStream;

namespace engine::videostreams {

// A damaged header can claim any picture size; nothing this game shows needs more than this a side.
constexpr int kMaxPictureSide = 8192;

// FFmpeg's text for an error code.
std::string avError(int code);
// The picture stream: the first video stream that is not a sound file's cover art; -1 when none.
int pictureStream(const AVFormatContext* format);
// The sound stream the player plays beside the pictures; -1 when none.
int soundStream(AVFormatContext* format);
// Where the last frame the container's index lists for this stream ends, in bytes from the start
// of the file; 0 when the container keeps no index (then a cut-off file shows up while decoding).
std::int64_t indexedEnd(AVStream* stream);
// Empty when every frame the index lists lies inside the file; else why the file is cut off.
std::string truncation(AVFormatContext* format, AVStream* stream, const std::string& name);

}  // namespace engine::videostreams
