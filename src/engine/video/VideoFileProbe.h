#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Whether a file is a video the player can open, read from its container alone: a format FFmpeg
// knows, a picture stream with a decoder and a sane size, and every frame the container's index
// lists lying inside the file (a cut-off download fails here). Nothing is decoded, so it takes a
// fraction of a millisecond and can check a download on the frame loop; a file whose picture data
// is damaged passes and fails later, when VideoPlayer::prepare or playback decodes it.
class VideoFileProbe {
  public:
    struct Result {
        bool ok = false;
        std::string error;  // why not, naming the file; empty when ok
        int width = 0, height = 0;
        double durationSeconds = 0;  // 0 when the container does not say
        bool hasSound = false;
    };

    static Result probe(const std::filesystem::path& path);
};

}  // namespace engine
