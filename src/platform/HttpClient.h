#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// What a download is for; each kind has its own size cap.
enum class HttpKind { Text, Bytes, Image };

struct HttpResponse {
    bool ok = false;          // a complete 2xx body within the caps
    long status = 0;          // HTTP status, 0 when no response arrived
    std::string body;         // the body (empty unless ok)
    std::string contentType;  // the response's Content-Type, as sent
    std::string error;        // why it failed, for the log; empty when ok
};

// Downloads over http and https (and file: for the bundled sample documents). Requests run in the
// background; poll() is called once per frame on the main thread and runs the callbacks of the
// finished requests there. Nothing blocks the frame.
class HttpClient {
  public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;

    // Starts a GET. The callback runs exactly once, from poll() (never within get()), unless the
    // request is cancelled first. A refused URL fails on the next poll().
    virtual RequestId get(const std::string& url, HttpKind kind, Callback done) = 0;
    // The callback of a cancelled request never runs. Unknown ids are ignored.
    virtual void cancel(RequestId id) = 0;
    virtual void poll() = 0;
    // Requests started and not yet delivered or cancelled.
    virtual std::size_t pending() const = 0;
};

}  // namespace platform
