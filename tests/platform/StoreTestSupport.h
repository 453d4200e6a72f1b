/*
 * Gives the store tests raw byte access to files and a listing by name prefix, so that they can
 * plant a damaged file and later compare what was moved aside.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "support/LogLines.h"
#include "support/ScratchFolder.h"

namespace storetest {

using testing_support::ScratchFolder;

// A file that cannot be opened reads as an empty string, not as an error.
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content; the stream's destructor flushes and closes it before the caller goes
// on.
inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in FOLDER whose name starts with PREFIX.
inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder,
                                                            std::string_view prefix) {
    std::vector<std::filesystem::path> out;
    // The order of entries is unspecified, and a missing folder throws.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path());
    }
    return out;
}

}  // namespace storetest
