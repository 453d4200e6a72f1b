#pragma once
#include <string>

namespace engine {

// Reads a sound file's length without the mixer, for runs where no audio device could be opened:
// sources still have to time their sounds, and a bad file must still be reported. Knows WAV (any
// encoding SDL reads) and Ogg Vorbis.
class AudioFileProbe {
  public:
    struct Result {
        bool ok = false;
        double durationSeconds = 0;
        // 1 mono, 2 stereo.
        int channels = 0;
        std::string error;
    };

    static Result probe(const std::string& path);

  private:
    static Result probeWav(const std::string& path);
    static Result probeOgg(const std::string& bytes);
};

}  // namespace engine
