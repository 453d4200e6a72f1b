#include "ManyScanJpeg.h"

#include <cstdint>

namespace testing_support {

namespace {

// Entropy-coded bits, with a 0 stuffed after every 0xFF byte as JPEG wants.
class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}
    void put(std::uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            byte_ = std::uint8_t(byte_ << 1 | ((bits >> i) & 1));
            if (++used_ == 8) emit();
        }
    }
    void flush() {  // pads with 1 bits
        while (used_ != 0) put(1, 1);
    }

  private:
    void emit() {
        out_.push_back(char(byte_));
        if (byte_ == 0xFF) out_.push_back('\0');
        byte_ = 0;
        used_ = 0;
    }
    std::string& out_;
    std::uint8_t byte_ = 0;
    int used_ = 0;
};

void marker(std::string& out, std::uint8_t code, const std::string& body) {
    const std::size_t length = body.size() + 2;
    out += char(0xFF);
    out += char(code);
    out += char(length >> 8);
    out += char(length & 0xFF);
    out += body;
}

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(char(v));
    return s;
}

}  // namespace

std::string manyScanJpeg(int width, int height, int acScans) {
    const int blocks = ((width + 7) / 8) * ((height + 7) / 8);
    std::string jpeg = bytes({0xFF, 0xD8});
    marker(jpeg, 0xDB, std::string(1, '\0') + std::string(64, '\1'));  // quantisation: all ones
    marker(jpeg, 0xC2, bytes({8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0}));
    // DC table 0: one code, "0", for a difference of 0: every block is mid grey.
    std::string dc = bytes({0x00, 1});
    dc += std::string(15, '\0') + std::string(1, '\0');
    marker(jpeg, 0xC4, dc);
    marker(jpeg, 0xDA, bytes({1, 1, 0x00, 0, 0, 0x00}));
    {
        BitWriter bits(jpeg);
        for (int b = 0; b < blocks; ++b) bits.put(0, 1);
        bits.flush();
    }
    // AC table 0: the fifteen end-of-band runs EOB0..EOB14 (symbol r<<4), four-bit codes 0..14.
    std::string ac = bytes({0x10, 0, 0, 0, 15});
    ac += std::string(12, '\0');
    for (int r = 0; r <= 14; ++r) ac.push_back(char(r << 4));
    marker(jpeg, 0xC4, ac);
    for (int scan = 0; scan < acScans; ++scan) {
        // Coefficients 1..63, first pass, no point transform: the same empty band every time,
        // which libjpeg accepts without a warning.
        marker(jpeg, 0xDA, bytes({1, 1, 0x00, 1, 63, 0x00}));
        BitWriter bits(jpeg);
        for (int left = blocks; left > 0;) {
            const int run = left < 32767 ? left : 32767;
            int r = 0;
            while ((2 << r) <= run) ++r;
            bits.put(std::uint32_t(r), 4);
            bits.put(std::uint32_t(run - (1 << r)), r);
            left -= run;
        }
        bits.flush();
    }
    jpeg += bytes({0xFF, 0xD9});
    return jpeg;
}

}  // namespace testing_support
