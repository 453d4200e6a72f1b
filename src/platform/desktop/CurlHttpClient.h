#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

class CurlTransfers;

// The desktop HttpClient on libcurl's multi interface. The transfers run on a thread of the
// client's own: get() and download() only queue, poll() (once per frame, on the main thread) runs
// the callbacks of what has finished. The frame thread never touches a socket, a body being
// received, or a file being written.
//
// - http and https, certificates verified; redirects followed only to http/https (from https only
//   to https), at most limits.maxRedirects hops.
// - file: only for files inside options.fileRoot (symbolic links resolved first); with an empty
//   fileRoot every file: address is refused. "file:RELATIVE/PATH" is looked up inside fileRoot,
//   "file:///ABSOLUTE/PATH" must lie inside it. get() reads a file's body in slices over several
//   polls, so a big sample video does not stall one frame; download() copies it on the thread.
//   Status is 200 for a file read.
// - Each kind has a size cap, counted while the body arrives; a transfer past it is aborted and
//   fails. Connect, stall and total time-outs end a transfer that hangs; it then fails.
// - One budget for every transfer at once: at most options.maxConnections run, and the bodies
//   kept in memory (get()) may together be at most options.memoryBudget by their caps (one always
//   runs); the others wait their turn in the order asked. A download() body goes to disk as it
//   arrives and takes no memory budget. A request's time-outs start when it starts.
// - Destroying the client drops every pending request without running its callback, and deletes
//   the part files of unfinished downloads.
class CurlHttpClient : public HttpClient {
  public:
    struct Options {
        HttpLimits limits;
        std::filesystem::path fileRoot;  // empty: file: refused
        // Extra CA bundle (PEM) to trust, for tests with their own certificate; empty: the system's.
        std::string caBundle;
        // No http or https at all (the --offline flag): they fail on the next poll, file: still works.
        bool offline = false;
        int maxConnections = 4;
        std::size_t memoryBudget = 16u << 20;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId get(const std::string& url, HttpKind kind, Callback done) override;
    RequestId download(const std::string& url, HttpKind kind, const std::string& file, FileCheck check,
                       Callback done) override;
    void cancel(RequestId id) override;
    void poll() override;
    std::size_t pending() const override;

    const Options& options() const { return options_; }

  private:
    struct FileRead;

    RequestId start(const std::string& url, HttpKind kind, std::string file, FileCheck check, Callback done);
    // Checks a file: address; the resolved path, or empty with error set.
    std::filesystem::path resolveFile(const std::string& url, HttpKind kind, std::string& error) const;
    void fail(RequestId id, std::string error);
    void advanceFiles();

    Options options_;
    std::unique_ptr<CurlTransfers> worker_;
    std::map<RequestId, Callback> callbacks_;  // started and not yet delivered or cancelled
    std::map<RequestId, std::unique_ptr<FileRead>> files_;
    // Finished and not yet delivered. A poll delivers what finished before its callbacks began;
    // what a callback starts (even a refusal) waits for the next poll.
    std::map<RequestId, HttpResponse> ready_;
    RequestId nextId_ = 1;
    bool polling_ = false;
};

}  // namespace platform
