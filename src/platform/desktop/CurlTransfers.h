#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/CurlHttpClient.h"

namespace platform {

// The thread behind a CurlHttpClient: it runs every http and https transfer on libcurl's multi
// interface, writes download() bodies to their part files, runs their checks, and copies file:
// downloads. It sleeps in curl_multi_poll until a socket, a time-out or the main thread wakes it.
// Requests wait in the order given for a place in the budget (connections, and memory by the
// caps of bodies kept in memory).
class CurlTransfers {
  public:
    // One request as the main thread hands it over.
    struct Job {
        HttpClient::RequestId id = 0;
        std::string url;
        bool secure = false;
        HttpKind kind = HttpKind::Text;
        std::string file;              // download(): where the body goes; empty: into memory
        std::filesystem::path source;  // download() of a file: address: the checked file to copy
        HttpClient::FileCheck check;
    };

    explicit CurlTransfers(const CurlHttpClient::Options& options);
    // Stops the thread; unfinished transfers are dropped and their part files deleted.
    ~CurlTransfers();
    CurlTransfers(const CurlTransfers&) = delete;
    CurlTransfers& operator=(const CurlTransfers&) = delete;

    bool started() const;  // false when libcurl could not start
    void submit(Job job);
    // Drops the request, queued or running; an answer already finished may still be taken.
    void cancel(HttpClient::RequestId id);
    // The answers finished since the last call, in the order they finished.
    std::vector<std::pair<HttpClient::RequestId, HttpResponse>> takeFinished();

    static std::string capError(std::size_t cap);

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
