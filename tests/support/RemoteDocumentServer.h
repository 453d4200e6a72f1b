#pragma once
// The bundled remote documents (assets/remote: the two XML documents, their pictures and videos)
// served over HTTP on 127.0.0.1 at a free port, as the publisher's server would send them. Each
// file is read when the server starts; a test may replace or remove one first (a damaged video, a
// document that is not there). Header-only on top of network/LocalServer.h.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "LocalServer.h"
#include "engine/content/ContentPaths.h"

namespace testing_support {

class RemoteDocumentServer {
  public:
    RemoteDocumentServer() {
        const auto root = engine::ContentPaths::bundled().root / "remote";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files_["/" + entry.path().lexically_relative(root).generic_string()] = bytes.str();
        }
    }
    ~RemoteDocumentServer() { stop(); }
    RemoteDocumentServer(const RemoteDocumentServer&) = delete;
    RemoteDocumentServer& operator=(const RemoteDocumentServer&) = delete;

    // Before start(): the answer for one path ("/videos/housead1.mp4"); remove() makes it a 404.
    void replace(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
    void remove(const std::string& path) { files_.erase(path); }

    void start() {
        for (const auto& [path, bytes] : files_) {
            const std::string type = contentType(path);
            server_.route(path,
                          [this, path, bytes, type](const LocalServer::Request&, LocalServer::Connection& c) {
                              count(path);
                              c.respond(200, bytes, type);
                          });
        }
        server_.start();
    }
    void stop() { server_.stop(); }

    // The documentHost to give the game: "http://127.0.0.1:PORT".
    std::string host() const { return server_.url(""); }
    // Answers sent for that path so far, and for every path.
    int served(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = served_.find(path);
        return it == served_.end() ? 0 : it->second;
    }
    int requests() const { return server_.requestCount(); }

  private:
    static std::string contentType(const std::string& path) {
        auto ends = [&](const char* suffix) {
            const std::string s(suffix);
            return path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0;
        };
        if (ends(".xml")) return "text/xml";
        if (ends(".png")) return "image/png";
        if (ends(".mp4")) return "video/mp4";
        if (ends(".json")) return "application/json";
        return "application/octet-stream";
    }
    void count(const std::string& path) {
        std::lock_guard lock(mutex_);
        ++served_[path];
    }

    std::map<std::string, std::string> files_;
    LocalServer server_;
    mutable std::mutex mutex_;
    std::map<std::string, int> served_;
};

}  // namespace testing_support
