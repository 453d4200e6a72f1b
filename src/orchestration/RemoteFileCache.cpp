/*
 * Keeps files under one folder and lets a name reach the disk only after whyUnsafe finds nothing
 * against it. store and storeVideo share storeChecked, which writes a .part file, probes it if
 * asked, and renames it to the final name last. exists, remove and storeChecked apply the name
 * check themselves, while pathOf only joins the paths and leaves that to its caller.
 */
#include "orchestration/RemoteFileCache.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/video/VideoFileProbe.h"

namespace game {

std::string RemoteFileCache::whyUnsafe(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name.size() > kMaxNameLength) return "name longer than " + std::to_string(kMaxNameLength) + " bytes";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "path separator in name";
    if (name.find("..") != std::string_view::npos) return "\"..\" in name";
    if (name.find(':') != std::string_view::npos) return "\":\" in name";
    if (name.front() == '.') return "name starts with \".\"";
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // count as a control character.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "control character in name";
    return {};
}

bool RemoteFileCache::isSafeName(std::string_view name) {
    return whyUnsafe(name).empty();
}

std::filesystem::path RemoteFileCache::pathOf(std::string_view name) const {
    return folder_ / std::filesystem::path(std::string(name));
}

bool RemoteFileCache::exists(std::string_view name) const {
    std::error_code ec;
    return isSafeName(name) && std::filesystem::is_regular_file(pathOf(name), ec);
}

bool RemoteFileCache::remove(std::string_view name) const {
    // A refused name gives false before the disk is touched; a missing file gives true, because
    // std::filesystem::remove reports no error for it.
    if (!isSafeName(name)) return false;
    std::error_code ec;
    std::filesystem::remove(pathOf(name), ec);
    return !ec;
}

bool RemoteFileCache::store(std::string_view name, std::string_view bytes, std::string& error) const {
    return storeChecked(name, bytes, error, nullptr);
}

bool RemoteFileCache::storeVideo(std::string_view name, std::string_view bytes, std::string& error) const {
    return storeChecked(name, bytes, error, [](const std::filesystem::path& written) {
        engine::VideoFileProbe::Result probed = engine::VideoFileProbe::probe(written);
        return probed.ok ? std::string() : probed.error;
    });
}

std::string RemoteFileCache::videoCheck(const std::string& file) {
    const engine::VideoFileProbe::Result probed = engine::VideoFileProbe::probe(file);
    if (probed.ok) return {};
    std::error_code ec;
    // When the size cannot be read, the message says 0 bytes and still carries the probe's reason.
    const auto size = std::filesystem::file_size(file, ec);
    return "the " + std::to_string(ec ? 0 : size) + " bytes are not a video the player opens (" +
           probed.error + ")";
}

bool RemoteFileCache::storeChecked(std::string_view name, std::string_view bytes, std::string& error,
                                   std::string (*check)(const std::filesystem::path&)) const {
    if (auto why = whyUnsafe(name); !why.empty()) {
        error = why;
        return false;
    }
    std::error_code ec;
    // If the folder cannot be made, the open below fails and supplies the error, so ec is not
    // tested here.
    std::filesystem::create_directories(folder_, ec);
    const auto target = pathOf(name);
    auto temp = target;
    temp += ".part";
    {
        // The inner block ends the stream's life, so the file is closed before check opens it by
        // path and before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            error = "cannot write all of " + temp.string();
            return false;
        }
    }
    if (check) {
        if (std::string why = check(temp); !why.empty()) {
            std::filesystem::remove(temp, ec);
            error = "the " + std::to_string(bytes.size()) + " bytes are not a video the player opens (" +
                    why + ")";
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        // The message is built first because remove reuses ec and would overwrite the rename's
        // reason.
        error = "cannot move " + temp.string() + " into place: " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace game
