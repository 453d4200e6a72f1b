#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

// An in-process HttpClient for tests. Answers come from a script keyed by the exact URL and are
// delivered on poll(), never within get(), like the real client. A URL without a scripted answer
// fails with status 404. The per-kind size caps of the real client apply to scripted bodies too.
//
// Timing is counted in polls: an answer can be held back for a number of polls (a slow server) or
// held until released (a server that never answers), so code that waits for downloads can be
// driven frame by frame without a network.
class FakeHttpClient : public HttpClient {
  public:
    struct Request {
        RequestId id = 0;
        std::string url;
        HttpKind kind = HttpKind::Text;
    };

    RequestId get(const std::string& url, HttpKind kind, Callback done) override;
    void cancel(RequestId id) override;
    void poll() override;
    std::size_t pending() const override { return inFlight_.size(); }

    // Scripts the answer for a URL (every later request of it gets the same answer).
    // ok is worked out as the real client does: a 2xx status and a body within the kind's cap.
    void respond(const std::string& url, long status, const std::string& body,
                 const std::string& contentType = "text/plain");
    // A transport failure (no HTTP response): status 0 and this error.
    void fail(const std::string& url, const std::string& error);
    // Answers for this URL arrive only after this many further polls (0: on the next poll).
    void delayPolls(const std::string& url, int polls);
    // Answers for this URL wait until release(url).
    void hold(const std::string& url);
    void release(const std::string& url);
    // Forgets the scripted answer (later requests get 404).
    void forget(const std::string& url);

    // Only the size caps are applied (time is counted in polls here).
    void setLimits(const HttpLimits& limits) { limits_ = limits; }
    const HttpLimits& limits() const { return limits_; }

    // Every get(), in order, including cancelled ones.
    const std::vector<Request>& requests() const { return requests_; }
    // How many get() calls asked for this URL.
    int requestCount(const std::string& url) const;
    const std::vector<RequestId>& cancelled() const { return cancelled_; }
    // Number of callbacks run so far.
    int delivered() const { return delivered_; }
    void clearLog();

  private:
    struct Script {
        HttpResponse response;
        bool scripted = false;
        int delay = 0;
        bool held = false;
    };
    struct InFlight {
        RequestId id = 0;
        std::string url;
        HttpKind kind = HttpKind::Text;
        Callback done;
        int waitPolls = 0;
    };

    HttpResponse answerFor(const InFlight& request) const;

    std::map<std::string, Script> scripts_;
    std::vector<InFlight> inFlight_;
    std::vector<Request> requests_;
    std::vector<RequestId> cancelled_;
    HttpLimits limits_;
    RequestId nextId_ = 1;
    int delivered_ = 0;
};

}  // namespace platform
