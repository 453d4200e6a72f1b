/*
 * Turns the bytes of a picture into an SDL surface or an error text. decodeFile reads a file whole
 * and passes it to decode, which looks at the first three bytes: JPEG data goes to decodeJpeg,
 * anything else to SDL_image. A Guard on decode's stack carries the budget into the libjpeg
 * callbacks and brings the message and scan count back. An error inside libjpeg or a spent budget
 * leaves by longjmp to the setjmp in decodeJpeg, which frees what was built so far and returns
 * null.
 */
#include "engine/render/PictureDecoder.h"

#include <SDL_image.h>

#include <jpeglib.h>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// libjpeg reports errors through its error manager; this one jumps back to the decode with the
// message, and the progress monitor jumps the same way when the budget is spent.
struct Guard {
    // Keep this field first: guardOf casts the address libjpeg holds in cinfo->err straight to a
    // Guard.
    jpeg_error_mgr err{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    // Stays empty until something fails; decode falls back to a general text when it is.
    char message[JMSG_LENGTH_MAX + 96] = {};
    const PictureBudget* budget = nullptr;
    Clock::time_point deadline{};
    int scans = 0;
};

Guard& guardOf(j_common_ptr cinfo) {
    return *reinterpret_cast<Guard*>(cinfo->err);  // err is the first member
}

// libjpeg requires that error_exit does not return. The text is formatted before the jump because
// format_message needs the cinfo that the landing site destroys.
[[noreturn]] void onError(j_common_ptr cinfo) {
    Guard& g = guardOf(cinfo);
    char text[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, text);
    std::snprintf(g.message, sizeof g.message, "%s", text);
    std::longjmp(g.jump, 1);
}

void onMessage(j_common_ptr, int) {}  // warnings (a cut-off file) decode as far as they go

// libjpeg calls this repeatedly while it works. A scan count equal to maxScans still passes: with
// 100 allowed, scan 101 is the one that stops.
void onProgress(j_common_ptr cinfo) {
    Guard& g = guardOf(cinfo);
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    g.scans = d->input_scan_number;
    if (g.scans > g.budget->maxScans) {
        std::snprintf(g.message, sizeof g.message, "more than %d scans; decoding stopped",
                      g.budget->maxScans);
        std::longjmp(g.jump, 1);
    }
    if (Clock::now() > g.deadline) {
        std::snprintf(g.message, sizeof g.message, "still decoding after %lld ms (scan %d); decoding stopped",
                      static_cast<long long>(g.budget->maxTime.count()), g.scans);
        std::longjmp(g.jump, 1);
    }
    if (g.budget->cancelled && g.budget->cancelled->load()) {
        std::snprintf(g.message, sizeof g.message, "decoding cancelled");
        std::longjmp(g.jump, 1);
    }
}

// Adobe's CMYK JPEGs store inverted ink values, which libjpeg passes through.
void cmykRowToRgb(const unsigned char* in, unsigned char* out, int width) {
    // Inverted, 255 means no ink, so each colour is simply scaled by k: 200 with k = 128 gives 200
    // * 128 / 255 = 100, and k = 0 gives black.
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
        const int k = in[3];
        out[0] = static_cast<unsigned char>(in[0] * k / 255);
        out[1] = static_cast<unsigned char>(in[1] * k / 255);
        out[2] = static_cast<unsigned char>(in[2] * k / 255);
    }
}

// Nothing with a destructor lives in here: a longjmp may leave it at any call into libjpeg.
SDL_Surface* decodeJpeg(const unsigned char* bytes, unsigned long size, Guard& g) {
    jpeg_decompress_struct cinfo{};
    // Both pointers change after setjmp; without volatile their values would be indeterminate
    // after a longjmp, and the cleanup could miss or misread them.
    SDL_Surface* volatile surface = nullptr;
    unsigned char* volatile cmykRow = nullptr;
    cinfo.err = jpeg_std_error(&g.err);
    g.err.error_exit = onError;
    g.err.emit_message = onMessage;
    // Zero on the first pass, 1 when a callback jumps back. It has to be armed before
    // jpeg_create_decompress, which can already report an error.
    if (setjmp(g.jump)) {
        jpeg_destroy_decompress(&cinfo);
        if (surface) SDL_FreeSurface(surface);
        std::free(cmykRow);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    // Set after the create call, because that call zeroes cinfo apart from the error manager.
    g.progress.progress_monitor = onProgress;
    cinfo.progress = &g.progress;
    jpeg_mem_src(&cinfo, bytes, size);
    jpeg_read_header(&cinfo, TRUE);
    const bool cmyk = cinfo.num_components == 4;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);  // a progressive file is read through all its scans here
    surface = SDL_CreateRGBSurfaceWithFormat(0, int(cinfo.output_width), int(cinfo.output_height), 24,
                                             SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        std::snprintf(g.message, sizeof g.message, "no memory for %ux%u pixels", cinfo.output_width,
                      cinfo.output_height);
        std::longjmp(g.jump, 1);
    }
    if (cmyk) cmykRow = static_cast<unsigned char*>(std::malloc(std::size_t(cinfo.output_width) * 4));
    while (cinfo.output_scanline < cinfo.output_height) {
        // Rows are found by pitch, as SDL may pad them. RGB is decoded straight into the surface,
        // CMYK by way of cmykRow.
        auto* row = static_cast<unsigned char*>(surface->pixels) +
                    std::size_t(cinfo.output_scanline) * surface->pitch;
        JSAMPROW target = cmyk ? cmykRow : row;
        jpeg_read_scanlines(&cinfo, &target, 1);
        if (cmyk) cmykRowToRgb(cmykRow, row, int(cinfo.output_width));
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::free(cmykRow);
    return surface;
}

}  // namespace

bool DecodedPicture::isJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

DecodedPicture DecodedPicture::decode(std::string_view bytes, const PictureBudget& budget) {
    DecodedPicture out;
    if (isJpeg(bytes)) {
        Guard g;
        g.budget = &budget;
        g.deadline = Clock::now() + budget.maxTime;
        // The surface passes into out here; on a jump decodeJpeg has already freed its own and
        // returns null.
        out.surface.reset(decodeJpeg(reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned long>(bytes.size()), g));
        out.scans = g.scans;
        if (!out.surface) out.error = g.message[0] ? g.message : "not a JPEG picture";
        return out;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes IMG_Load_RW close rw, also when loading fails.
    out.surface.reset(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!out.surface) out.error = IMG_GetError();
    return out;
}

DecodedPicture DecodedPicture::decodeFile(const std::filesystem::path& file, const PictureBudget& budget) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        DecodedPicture out;
        out.error = "cannot open " + file.string();
        return out;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The time budget starts inside decode, so reading the file does not count against it.
    return decode(bytes, budget);
}

}  // namespace engine
