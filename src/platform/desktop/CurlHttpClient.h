#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

// The desktop HttpClient on libcurl's multi interface. Everything runs on the calling thread:
// get() only queues, poll() advances every transfer without waiting (curl_multi_perform) and runs
// the callbacks of those that finished. Call poll() once per frame.
//
// - http and https, certificates verified; redirects followed only to http/https (from https only
//   to https), at most limits.maxRedirects hops.
// - file: only for files inside options.fileRoot (symbolic links resolved first); with an empty
//   fileRoot every file: address is refused. "file:RELATIVE/PATH" is looked up inside fileRoot,
//   "file:///ABSOLUTE/PATH" must lie inside it. File bodies are read in slices over several
//   polls so a big sample video does not stall one frame. Status is 200 for a file read.
// - Each kind has a size cap, counted while the body arrives; a transfer past it is aborted and
//   fails. Connect, stall and total time-outs end a transfer that hangs; it then fails.
// - Destroying the client drops every pending request without running its callback.
class CurlHttpClient : public HttpClient {
  public:
    struct Options {
        HttpLimits limits;
        std::filesystem::path fileRoot;  // empty: file: refused
        // Extra CA bundle (PEM) to trust, for tests with their own certificate; empty: the system's.
        std::string caBundle;
        // No http or https at all (the --offline flag): they fail on the next poll, file: still works.
        bool offline = false;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId get(const std::string& url, HttpKind kind, Callback done) override;
    void cancel(RequestId id) override;
    void poll() override;
    std::size_t pending() const override;

    const Options& options() const { return options_; }

  private:
    struct Transfer;
    struct FileRead;
    struct Finished {
        Callback done;
        HttpResponse response;
    };

    void startCurl(RequestId id, const std::string& url, bool secure, HttpKind kind, Callback done);
    void startFile(RequestId id, const std::string& url, HttpKind kind, Callback done);
    void fail(RequestId id, Callback done, std::string error);
    void collectCurl();
    void advanceFiles();

    Options options_;
    void* multi_ = nullptr;  // CURLM*, kept out of the header
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    std::map<RequestId, std::unique_ptr<FileRead>> files_;
    // Finished and not yet delivered. A poll delivers what finished before its callbacks began;
    // what a callback starts (even a refusal) waits for the next poll.
    std::map<RequestId, Finished> finished_;
    RequestId nextId_ = 1;
    bool polling_ = false;
};

}  // namespace platform
