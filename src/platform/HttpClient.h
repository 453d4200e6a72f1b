#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// What a download is for; each kind has its own size cap.
enum class HttpKind { Text, Bytes, Image };

struct HttpResponse {
    bool ok = false;          // a complete 2xx body within the caps
    long status = 0;          // HTTP status, 0 when no response arrived
    std::string body;         // the body (empty unless ok)
    std::string contentType;  // the response's Content-Type, as sent
    std::string error;        // why it failed, for the log; empty when ok
    std::string file;         // download(): where the whole, checked body now is (empty unless ok)
};

// Size cap and total time-out of one kind of download.
struct HttpKindLimits {
    std::size_t maxBytes = 0;  // a body longer than this is cut off and the request fails
    long totalTimeoutMs = 0;   // the whole request, connect to last byte
};

// What a client allows. The defaults suit the game's documents, pictures and short videos.
struct HttpLimits {
    long connectTimeoutMs = 10000;
    // A transfer that receives nothing for this long fails even before its total time-out.
    long stallTimeoutMs = 15000;
    int maxRedirects = 5;
    HttpKindLimits text{1u << 20, 20000};
    HttpKindLimits bytes{64u << 20, 300000};
    HttpKindLimits image{8u << 20, 60000};

    const HttpKindLimits& of(HttpKind kind) const {
        return kind == HttpKind::Text ? text : kind == HttpKind::Image ? image : bytes;
    }
    HttpKindLimits& of(HttpKind kind) {
        return kind == HttpKind::Text ? text : kind == HttpKind::Image ? image : bytes;
    }
};

// Downloads over http and https (and file: for the bundled sample documents). Requests run in the
// background; poll() is called once per frame on the main thread and runs the callbacks of the
// finished requests there. Nothing blocks the frame. Ids start at 1 (0 is never a request). A
// callback may start or cancel requests; those it starts answer on a later poll. A callback that
// uses a component must not outlive it: cancel in onDestroy, or go through game::Network::get.
class HttpClient {
  public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;
    // Looks at a downloaded file before it takes its name: "" accepts it, a text refuses it (and
    // becomes the response's error). It may take its time: the desktop client runs it off the
    // frame thread, so it must not touch the game's objects.
    using FileCheck = std::function<std::string(const std::string& file)>;

    virtual ~HttpClient() = default;

    // Starts a GET. The callback runs exactly once, from poll() (never within get()), unless the
    // request is cancelled first. A refused URL fails on the next poll().
    virtual RequestId get(const std::string& url, HttpKind kind, Callback done) = 0;
    // A GET whose body goes to disk as it arrives: into `file` + ".part", which is renamed to
    // `file` only once the whole body is there, within the cap, with a 2xx status, and `check`
    // (may be empty) accepts it. On any failure no part of it is left and an older `file` is
    // untouched. The response has `file` set and an empty body. This one writes the body received
    // in memory; CurlHttpClient streams it from a thread of its own.
    virtual RequestId download(const std::string& url, HttpKind kind, const std::string& file,
                               FileCheck check, Callback done);
    // The callback of a cancelled request never runs. Unknown ids are ignored.
    virtual void cancel(RequestId id) = 0;
    virtual void poll() = 0;
    // Requests started and not yet delivered or cancelled.
    virtual std::size_t pending() const = 0;

    // download()'s last step, for every client: runs the check on the written part file, then
    // renames it to `file`; on a refusal or a failed rename the part file is deleted. Empty when
    // the file took its name, else why not.
    static std::string finishDownload(const std::string& file, const FileCheck& check);
    // Writes bytes to file + ".part" and finishes it as above.
    static std::string writeDownload(const std::string& file, std::string_view bytes, const FileCheck& check);
};

}  // namespace platform
