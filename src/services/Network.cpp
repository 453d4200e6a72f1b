/*
 * Holds three process-wide platform pointers and forwards the game's requests to them, allowing
 * for each being null. A request started with get stays with the HTTP client until its callback
 * runs, and get wraps that callback in a check on the owner's lifetime. The pointers are stored
 * but never deleted here, so whoever sets them keeps ownership.
 */
#include "services/Network.h"

#include "engine/core/Log.h"
#include "platform/NetworkReachability.h"

namespace game {

namespace {
platform::HttpClient* currentHttp = nullptr;
platform::NetworkReachability* currentReachability = nullptr;
platform::Analytics* currentAnalytics = nullptr;
}  // namespace

void Network::setHttp(platform::HttpClient* http) {
    currentHttp = http;
}
void Network::setReachability(platform::NetworkReachability* reachability) {
    currentReachability = reachability;
}
void Network::setAnalytics(platform::Analytics* analytics) {
    currentAnalytics = analytics;
}

platform::HttpClient* Network::http() {
    return currentHttp;
}
platform::NetworkReachability* Network::reachability() {
    return currentReachability;
}
platform::Analytics* Network::analytics() {
    return currentAnalytics;
}

platform::HttpClient::RequestId Network::get(const std::string& url, platform::HttpKind kind,
                                             const engine::Lifetime& owner,
                                             platform::HttpClient::Callback done) {
    if (!currentHttp) {
        engine::logWarning("no HTTP client; not fetching ", url);
        return 0;
    }
    // The token is taken now and tested when the answer comes, so the callback of an ended owner
    // is skipped and the response dropped. The second test lets a caller pass an empty callback.
    return currentHttp->get(
        url, kind, [token = owner.token(), done = std::move(done)](const platform::HttpResponse& response) {
            if (!token.expired() && done) done(response);
        });
}

void Network::poll() {
    if (currentHttp) currentHttp->poll();
}

bool Network::isReachable() {
    return currentReachability && currentReachability->isReachable();
}

void Network::logEvent(const std::string& name, const platform::Analytics::Parameters& parameters) {
    if (!currentAnalytics) {
        engine::logDebug("no analytics; event ", name, " dropped");
        return;
    }
    currentAnalytics->logEvent(name, parameters);
}

}  // namespace game
