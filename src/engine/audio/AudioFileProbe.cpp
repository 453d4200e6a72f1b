/*
 * Works out a sound's length from its file alone. The leading bytes, not the file extension,
 * choose the path: SDL decodes a WAV, while an Ogg file is parsed here from its first and last
 * pages. Every failure goes through one helper that leaves ok false and gives a reason.
 */
#include "engine/audio/AudioFileProbe.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Assembled byte by byte, so neither the host's byte order nor alignment matters: 44 AC 00 00
// (hex) gives 68 + 172 * 256 = 44100.
std::uint32_t readLe32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Signed because Ogg marks a page on which no packet ends with a granule of -1, stored as eight FF
// bytes.
std::int64_t readLe64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return std::int64_t(v);
}

AudioFileProbe::Result fail(std::string why) {
    AudioFileProbe::Result r;
    r.error = std::move(why);
    return r;
}

}  // namespace

AudioFileProbe::Result AudioFileProbe::probe(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("file not found or unreadable");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
        return probeWav(path);
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return probeOgg(bytes);
    return fail("not a WAV or Ogg Vorbis file");
}

AudioFileProbe::Result AudioFileProbe::probeWav(const std::string& path) {
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length)) return fail(SDL_GetError());
    SDL_FreeWAV(data);
    // 16-bit stereo has 4-byte frames, so 176400 bytes are 44100 frames, one second at 44100 Hz.
    // The check below keeps both divisions from dividing by zero.
    const int frameBytes = int(SDL_AUDIO_BITSIZE(wavFormat.format) / 8) * wavFormat.channels;
    if (wavFormat.freq <= 0 || frameBytes <= 0) return fail("WAV file has no usable format");
    Result r;
    r.ok = true;
    r.durationSeconds = double(length / Uint32(frameBytes)) / wavFormat.freq;
    r.channels = wavFormat.channels;
    return r;
}

AudioFileProbe::Result AudioFileProbe::probeOgg(const std::string& bytes) {
    // An Ogg page: "OggS", version, flags, granule position (8 bytes), serial, sequence, checksum,
    // segment count, segment table, then the packet data. The first packet of a Vorbis stream is its
    // identification header (channels at byte 11, rate at byte 12); the last page's granule is the stream's
    // end in samples.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n < 27) return fail("Ogg file is truncated");
    const std::size_t segments = b[26];
    const std::size_t packet = 27 + segments;
    // A Vorbis identification header is 30 bytes long, so this covers each fixed offset read from
    // the packet below.
    if (n < packet + 30) return fail("Ogg file is truncated");
    if (b[packet] != 1 || std::memcmp(b + packet + 1, "vorbis", 6) != 0)
        return fail("Ogg file is not Vorbis");
    const std::uint32_t rate = readLe32(b + packet + 12);
    if (rate == 0) return fail("Ogg Vorbis file has no sample rate");

    std::int64_t granule = -1;
    // Searches backwards for the last page. The first i tried is n - 27, the last place a whole
    // page header fits, so the granule read stays inside the buffer.
    for (std::size_t i = n - 27 + 1; i-- > 0;) {
        if (std::memcmp(b + i, "OggS", 4) == 0) {
            granule = readLe64(b + i + 6);
            // A page without an end position is passed over for an earlier one.
            if (granule >= 0) break;
        }
    }
    if (granule < 0) return fail("Ogg Vorbis file has no end position");
    Result r;
    r.ok = true;
    r.durationSeconds = double(granule) / rate;
    r.channels = b[packet + 11];
    return r;
}

}  // namespace engine
