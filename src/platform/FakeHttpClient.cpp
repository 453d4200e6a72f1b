/*
 * Answers HTTP requests from per-address scripts, and only from poll(). get() logs the request and
 * puts it in flight; poll() picks those that are due, and answerFor builds each response at
 * delivery, so a script changed while a request waits still applies. The script also holds the
 * delay and hold settings, which can exist without a response.
 */
#include "platform/FakeHttpClient.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// Compares the scheme without regard to case, so "HTTPS:" passes; an address with no colon is
// refused.
bool schemeAllowed(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https" || scheme == "file";
}

}  // namespace

HttpClient::RequestId FakeHttpClient::get(const std::string& url, HttpKind kind, Callback done) {
    RequestId id = nextId_++;
    requests_.push_back({id, url, kind});
    InFlight request{id, url, kind, std::move(done), 0};
    auto it = scripts_.find(url);
    // The delay is copied here, so a later delayPolls() affects only new requests.
    if (it != scripts_.end()) request.waitPolls = it->second.delay;
    inFlight_.push_back(std::move(request));
    return id;
}

void FakeHttpClient::cancel(RequestId id) {
    auto it =
        std::find_if(inFlight_.begin(), inFlight_.end(), [id](const InFlight& r) { return r.id == id; });
    if (it == inFlight_.end()) return;
    // Only a request still in flight is recorded; cancelling a delivered or unknown id changes
    // nothing.
    cancelled_.push_back(id);
    inFlight_.erase(it);
}

void FakeHttpClient::poll() {
    // Decide who is due before running any callback: requests a callback starts wait for the next
    // poll, and a callback may cancel a request that is due later in this same poll.
    std::vector<RequestId> due;
    for (auto& request : inFlight_) {
        auto it = scripts_.find(request.url);
        // A held request does not count down either, so its remaining delay starts running only
        // after release().
        if (it != scripts_.end() && it->second.held) continue;
        // With a delay of 2, the first two polls count down and the third delivers.
        if (request.waitPolls > 0) {
            --request.waitPolls;
            continue;
        }
        due.push_back(request.id);
    }
    for (RequestId id : due) {
        auto it =
            std::find_if(inFlight_.begin(), inFlight_.end(), [id](const InFlight& r) { return r.id == id; });
        if (it == inFlight_.end()) continue;  // cancelled by an earlier callback
        // Moved out and erased before the callback, which may start or cancel requests and so
        // change inFlight_.
        InFlight request = std::move(*it);
        inFlight_.erase(it);
        HttpResponse response = answerFor(request);
        ++delivered_;
        if (request.done) request.done(response);
    }
}

HttpResponse FakeHttpClient::answerFor(const InFlight& request) const {
    HttpResponse response;
    if (!schemeAllowed(request.url)) {
        response.error = "refused address (only http, https and file): " + request.url;
        return response;
    }
    auto it = scripts_.find(request.url);
    // An address that was only delayed or held has an entry but no response, and gets the same 404
    // as an unknown one.
    if (it == scripts_.end() || !it->second.scripted) {
        response.status = 404;
        response.error = "HTTP 404 (nothing scripted for " + request.url + ")";
        return response;
    }
    const HttpResponse& scripted = it->second.response;
    response.status = scripted.status;
    response.contentType = scripted.contentType;
    // Status 0 means that no HTTP answer arrived, so the scripted error text is passed on, or a
    // general one if it is empty.
    if (scripted.status == 0) {
        response.error = scripted.error.empty() ? "no response" : scripted.error;
        return response;
    }
    // Outside 200 to 299 the status and content type are kept, but the scripted body is left out.
    if (scripted.status < 200 || scripted.status > 299) {
        response.error = "HTTP " + std::to_string(scripted.status);
        return response;
    }
    std::size_t cap = limits_.of(request.kind).maxBytes;
    // A body of exactly the cap passes; one byte more fails, with ok left unset and no body.
    if (scripted.body.size() > cap) {
        response.error = "body larger than " + std::to_string(cap) + " bytes";
        return response;
    }
    response.ok = true;
    response.body = scripted.body;
    return response;
}

void FakeHttpClient::respond(const std::string& url, long status, const std::string& body,
                             const std::string& contentType) {
    Script& script = scripts_[url];
    script.scripted = true;
    // Starts from a fresh response so nothing from an earlier script remains, such as an error set
    // by fail(). Delay and hold stay as they are.
    script.response = HttpResponse{};
    script.response.status = status;
    script.response.body = body;
    script.response.contentType = contentType;
}

void FakeHttpClient::fail(const std::string& url, const std::string& error) {
    Script& script = scripts_[url];
    script.scripted = true;
    script.response = HttpResponse{};
    script.response.error = error;
}

void FakeHttpClient::delayPolls(const std::string& url, int polls) {
    scripts_[url].delay = std::max(0, polls);
}

void FakeHttpClient::hold(const std::string& url) {
    scripts_[url].held = true;
}

void FakeHttpClient::release(const std::string& url) {
    auto it = scripts_.find(url);
    if (it != scripts_.end()) it->second.held = false;
}

void FakeHttpClient::forget(const std::string& url) {
    auto it = scripts_.find(url);
    if (it == scripts_.end()) return;
    // Keeps the entry, so a delay or hold on the address survives and only the response goes back
    // to 404.
    it->second.scripted = false;
    it->second.response = HttpResponse{};
}

int FakeHttpClient::requestCount(const std::string& url) const {
    return static_cast<int>(
        std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.url == url; }));
}

// Resets the records only; scripts and requests in flight are untouched and can still be delivered
// and counted.
void FakeHttpClient::clearLog() {
    requests_.clear();
    cancelled_.clear();
    delivered_ = 0;
}

}  // namespace platform
