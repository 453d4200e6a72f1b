#pragma once
#include <string>

namespace testing_support {

// A valid grey progressive JPEG of width x height whose every pixel is mid grey, with one DC scan
// and then `acScans` empty AC scans (each a few bytes). libjpeg makes a pass over the whole
// picture for every scan, so a few hundred thousand of them keep a decoder busy for minutes: the
// picture a hostile server sends to freeze the frame that decodes it.
std::string manyScanJpeg(int width, int height, int acScans);

}  // namespace testing_support
