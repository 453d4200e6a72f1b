/*
 * Decides whether bytes are a PNG or JPEG picture that can be used. probe reads the size from the
 * header by hand, refuses a side of zero or over kMaxSide, and only then pays for a full decode,
 * which can be cancelled; probeFile loads a file and hands it to probe. Failures come back as text
 * in Probe::error with ok left false, so a caller tests ok before using the other fields.
 */
#include "orchestration/RemotePicture.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/render/PictureDecoder.h"

namespace game {

namespace {

// Big-endian read with no bounds check: the caller makes sure at + 3 is inside b. The bytes 00 00
// 04 00 give 1024.
std::uint32_t be32(std::string_view b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}
int be16(std::string_view b, std::size_t at) {
    return int(std::uint8_t(b[at])) << 8 | int(std::uint8_t(b[at + 1]));
}

bool isPng(std::string_view b) {
    // 24 bytes cover the signature, the IHDR length and type, and the width and height that probe
    // reads at 16 and 20.
    return b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) &&
           b.substr(12, 4) == "IHDR";
}

// Walks the JPEG markers to the first frame header, which holds the size.
bool jpegSize(std::string_view b, int& w, int& h) {
    if (b.size() < 4 || std::uint8_t(b[0]) != 0xFF || std::uint8_t(b[1]) != 0xD8) return false;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (std::uint8_t(b[at]) != 0xFF) return false;
        const std::uint8_t marker = std::uint8_t(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const int length = be16(b, at + 2);
        if (length < 2) return false;
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding), which carry no size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return false;
            h = be16(b, at + 5);
            w = be16(b, at + 7);
            return true;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + std::size_t(length);
    }
    return false;
}

// The size the header claims, as it claims it, so the log says what the server sent.
std::string sizeRefused(std::uint32_t w, std::uint32_t h) {
    return "picture size " + std::to_string(w) + "x" + std::to_string(h) + " refused";
}

}  // namespace

RemotePicture::Probe RemotePicture::probe(std::string_view bytes, bool keepSurface,
                                          const std::atomic<bool>* cancelled) {
    Probe p;
    if (isPng(bytes)) {
        p.extension = ".png";
        // Compared while unsigned: a claimed width of 0x80000000 would turn negative as an int.
        const auto w = be32(bytes, 16), h = be32(bytes, 20);
        if (w == 0 || h == 0 || w > std::uint32_t(kMaxSide) || h > std::uint32_t(kMaxSide)) {
            p.error = sizeRefused(w, h);
            return p;
        }
        p.width = int(w);
        p.height = int(h);
    } else if (jpegSize(bytes, p.width, p.height)) {
        p.extension = ".jpg";
    } else {
        p.error = "not a PNG or JPEG picture";
        return p;
    }
    // For a JPEG this is the first size test; its 16-bit fields can claim anything from 0 to
    // 65535.
    if (p.width <= 0 || p.height <= 0 || p.width > kMaxSide || p.height > kMaxSide) {
        p.error = sizeRefused(std::uint32_t(p.width), std::uint32_t(p.height));
        return p;
    }
    // The header can lie about the rest: decode it once, so a broken file never reaches a sprite.
    const auto started = std::chrono::steady_clock::now();
    engine::PictureBudget budget;
    budget.cancelled = cancelled;
    engine::DecodedPicture decoded = engine::DecodedPicture::decode(bytes, budget);
    if (!decoded) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        p.error =
            "picture does not decode: " + decoded.error + " (after " + std::to_string(ms.count()) + " ms)";
        return p;
    }
    // The decoded surface has the last word on the size, read before the move below empties the
    // pointer.
    p.width = decoded.surface->w;
    p.height = decoded.surface->h;
    if (keepSurface) p.surface = std::move(decoded.surface);
    p.ok = true;
    return p;
}

RemotePicture::Probe RemotePicture::probeFile(const std::string& file, bool keepSurface,
                                              const std::atomic<bool>* cancelled) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Probe p;
        p.error = "cannot read " + file;
        return p;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return probe(bytes, keepSurface, cancelled);
}

}  // namespace game
