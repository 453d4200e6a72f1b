/*
 * Puts a received body on disk by way of a part file beside the target. The default download()
 * rides on the client's own get() and hands the body to writeDownload(), which ends in
 * finishDownload() for the check and the rename. In both helpers an empty string means success;
 * any other text becomes the response's error.
 */
#include "platform/HttpClient.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace platform {

std::string HttpClient::finishDownload(const std::string& file, const FileCheck& check) {
    const std::string part = file + ".part";
    std::error_code ec;
    if (check) {
        if (std::string why = check(part); !why.empty()) {
            std::filesystem::remove(part, ec);
            return why;
        }
    }
    // Comes after the check, so an older file keeps its content until an accepted one replaces it.
    std::filesystem::rename(part, file, ec);
    if (ec) {
        // Built before the remove, which overwrites ec.
        const std::string why = "cannot move " + part + " into place: " + ec.message();
        std::filesystem::remove(part, ec);
        return why;
    }
    return {};
}

std::string HttpClient::writeDownload(const std::string& file, std::string_view bytes,
                                      const FileCheck& check) {
    const std::string part = file + ".part";
    std::FILE* out = std::fopen(part.c_str(), "wb");
    if (!out) return "cannot write " + part + ": " + std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const int writeErrno = errno;
    // Buffered bytes may reach the disk only here, so a full disk can show as a failed close after
    // a complete fwrite.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        std::error_code ec;
        std::filesystem::remove(part, ec);
        return "cannot write all of " + part + ": " + std::strerror(written ? errno : writeErrno);
    }
    return finishDownload(file, check);
}

// The id is the one from get(), so cancel() works on it unchanged.
HttpClient::RequestId HttpClient::download(const std::string& url, HttpKind kind, const std::string& file,
                                           FileCheck check, Callback done) {
    return get(url, kind, [file, check = std::move(check), done = std::move(done)](const HttpResponse& r) {
        HttpResponse result = r;
        result.body.clear();
        if (r.ok) {
            if (std::string why = writeDownload(file, r.body, check); !why.empty()) {
                result.ok = false;
                result.error = why;
            } else {
                result.file = file;
            }
        }
        if (done) done(result);
    });
}

}  // namespace platform
