/*
 * Drives a CurlHttpClient against a LocalServer over real sockets and checks what its callbacks
 * are given: bodies, size caps, redirects, time-outs, cancelling and offline mode. The fixture
 * fills the server's routes, starts it and holds a client with short limits. A test starts a
 * request with get() and then has to keep calling poll(), mostly through pollUntil, because the
 * answer is delivered from poll(). The callback writes into a Probe, and the test reads its answer
 * and call count afterwards.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/LocalServer.h"

using platform::CurlHttpClient;
using platform::HttpClient;
using platform::HttpKind;
using platform::HttpResponse;

namespace {

using Clock = std::chrono::steady_clock;

// Collects the one answer a request should get.
struct Probe {
    // Empty until the first answer. A second answer would overwrite it, which is why the calls are
    // counted as well.
    std::optional<HttpResponse> response;
    int calls = 0;
    // The callback holds this probe's address, so the probe has to stay in place until the request
    // is answered or cancelled, or its client is gone.
    HttpClient::Callback callback() {
        return [this](const HttpResponse& r) {
            response = r;
            ++calls;
        };
    }
};

// The longest single poll tells a client that blocks inside poll() from one that returns quickly
// many times.
struct PollStats {
    int polls = 0;
    double longestPollSeconds = 0;
};

// Real sockets need real time: the loop polls like frames do, yielding a millisecond between polls,
// until `done` or the wall-clock guard (a hang fails the test instead of blocking it).
template <class Done>
PollStats pollUntil(HttpClient& http, Done done, double guardSeconds = 5.0) {
    PollStats stats;
    const auto start = Clock::now();
    // `done` runs before each poll, so a condition that already holds costs no poll. Running into
    // the guard returns normally, so the caller has to check its probe afterwards.
    while (!done() && std::chrono::duration<double>(Clock::now() - start).count() < guardSeconds) {
        // Only the poll is timed. Counting the sleep below would add a millisecond or more that
        // the client did not cause.
        const auto before = Clock::now();
        http.poll();
        stats.longestPollSeconds =
            std::max(stats.longestPollSeconds, std::chrono::duration<double>(Clock::now() - before).count());
        ++stats.polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return stats;
}

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    // Byte 36 is 252 and byte 37 is 259 % 256 = 3. The values repeat after 256 bytes, and the very
    // first one is NUL, so code that took the body for a C string would cut it to nothing.
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 % 256);  // NULs included
    return s;
}

using testing_support::LocalServer;
using Conn = LocalServer::Connection;
using Req = LocalServer::Request;

// Sends `body` without a Content-Length, so only counting the received bytes can catch it.
void sendChunked(Conn& c, const std::string& body) {
    if (!c.chunkedHead(200, "application/octet-stream")) return;
    // A body of 3001 bytes goes out as 1000, 1000, 1000 and 1, since substr shortens the last
    // piece. The cap of 3000 is thus passed only by the final byte.
    for (std::size_t at = 0; at < body.size(); at += 1000)
        if (!c.chunk(std::string_view(body).substr(at, 1000))) return;
    c.endChunks();
}

// Shared by the client's limit and the routes built around it. The error texts expected below
// spell out 3000, so they have to change with it.
constexpr std::size_t kTextCap = 3000;

class CurlHttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // libcurl takes proxies from the environment. This keeps requests to the local server
        // direct on a machine that has a proxy configured.
        setenv("no_proxy", "127.0.0.1", 1);
        // The body is 11 bytes long, the size the table of cases expects for /text and for /hop1,
        // which ends here.
        server.route("/text", [](const Req&, Conn& c) { c.respond(200, "hello, fish", "text/xml"); });
        server.route("/bytes", [](const Req&, Conn& c) { c.respond(200, pattern(5000), "image/png"); });
        server.route("/broken", [](const Req&, Conn& c) { c.respond(500, "oops"); });
        server.route("/exact", [](const Req&, Conn& c) { c.respond(200, pattern(kTextCap)); });
        server.route("/over", [](const Req&, Conn& c) { c.respond(200, pattern(kTextCap + 1)); });
        server.route("/exact-chunked", [](const Req&, Conn& c) { sendChunked(c, pattern(kTextCap)); });
        server.route("/over-chunked", [](const Req&, Conn& c) { sendChunked(c, pattern(kTextCap + 1)); });
        server.route("/endless", [](const Req&, Conn& c) {
            // A stream without end: only a cap counted on the way stops it before the time-out.
            if (!c.chunkedHead(200, "text/plain")) return;
            // Two things end the loop: the server shutting down, or a chunk that could not be
            // sent, as when the client has hung up.
            while (!c.stopping() && c.chunk(std::string(1000, 'y'))) {
            }
        });
        server.route("/truncated", [](const Req&, Conn& c) {
            // Announces 100 bytes but sends 40, so the transfer ends 60 bytes short although its
            // status was 200.
            c.head(200, "text/plain", 100);
            c.write(std::string(40, 't'));  // then the connection closes
        });
        server.route("/loop", [](const Req&, Conn& c) { c.redirect("/loop"); });
        // /hop1 leads to /hop2 and on to /text: two redirects, within the three that shortLimits()
        // allows.
        server.route("/hop1", [](const Req&, Conn& c) { c.redirect("/hop2", 301); });
        server.route("/hop2", [](const Req&, Conn& c) { c.redirect("/text"); });
        // Targets outside HTTP. The client has to stop at the redirect itself, so the cases expect
        // a failure with status 302.
        server.route("/to-file", [](const Req&, Conn& c) { c.redirect("file:///etc/passwd"); });
        server.route("/to-ftp", [](const Req&, Conn& c) { c.redirect("ftp://127.0.0.1/x"); });
        server.route("/stall", [](const Req&, Conn& c) {
            // Half of the announced body arrives, then nothing for 5 s, far beyond the client's
            // total time limit of 0.7 s.
            c.head(200, "text/plain", 1000);
            c.write(std::string(500, 'x'));
            c.stall(std::chrono::seconds(5));
        });
        server.start();
    }

    static CurlHttpClient::Options shortLimits() {
        CurlHttpClient::Options o;
        o.limits.connectTimeoutMs = 1000;
        // Longer than the 700 ms total limits below, so a transfer that hangs is ended by the
        // total limit and not by this one.
        o.limits.stallTimeoutMs = 3000;
        o.limits.maxRedirects = 3;
        // Each pair is the byte cap and the total time in milliseconds. Text gets the small cap,
        // while the other two kinds get 1048576 bytes, so one body can fail as text and pass as an
        // image.
        o.limits.text = {kTextCap, 700};
        o.limits.bytes = {1u << 20, 700};
        o.limits.image = {1u << 20, 700};
        return o;
    }

    // Returns after the poll that brought the answer, or after the guard time without one. Callers
    // check `calls` before they read `response`.
    Probe fetch(const std::string& url, HttpKind kind = HttpKind::Text) {
        Probe probe;
        http.get(url, kind, probe.callback());
        pollUntil(http, [&] { return probe.calls > 0; });
        return probe;
    }

    // Declared before the client, so it is destroyed after it: transfers still open are dropped
    // while their server exists.
    LocalServer server;
    CurlHttpClient http{shortLimits()};
};

struct Case {
    const char* path;
    HttpKind kind;
    bool ok;
    // The last status received, kept even when the request fails: 200 for a body over the cap, 302
    // for a refused redirect.
    long status;
    std::size_t bodySize;
    const char* errorPart;  // expected in the error text when not ok
};

TEST_F(CurlHttpClientTest, AnswersOfTheServerReachTheCallerWithCapsAndRedirectRules) {
    // The /exact and /over pairs test both sides of the cap, once with an announced length and
    // once chunked. /over-chunked appears twice to show that the cap follows the kind: its 3001
    // bytes fail as text and pass as an image.
    const Case cases[] = {
        {"/text", HttpKind::Text, true, 200, 11, ""},
        {"/bytes", HttpKind::Bytes, true, 200, 5000, ""},
        {"/bytes", HttpKind::Text, false, 200, 0, "larger than 3000"},  // text cap, announced length
        {"/missing", HttpKind::Text, false, 404, 0, "404"},
        {"/broken", HttpKind::Text, false, 500, 0, "500"},
        {"/exact", HttpKind::Text, true, 200, kTextCap, ""},
        {"/over", HttpKind::Text, false, 200, 0, "larger than 3000"},
        {"/exact-chunked", HttpKind::Text, true, 200, kTextCap, ""},
        {"/over-chunked", HttpKind::Text, false, 200, 0, "larger than 3000"},
        {"/over-chunked", HttpKind::Image, true, 200, kTextCap + 1, ""},
        {"/truncated", HttpKind::Text, false, 200, 0, ""},
        {"/hop1", HttpKind::Text, true, 200, 11, ""},
        {"/loop", HttpKind::Text, false, 302, 0, "redirect"},
        {"/to-file", HttpKind::Text, false, 302, 0, ""},
        {"/to-ftp", HttpKind::Text, false, 302, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Probe probe = fetch(server.url(c.path), c.kind);
        // Has to come first and be fatal, because the next line reads the optional.
        ASSERT_EQ(probe.calls, 1);
        const HttpResponse& r = *probe.response;
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.status, c.status);
        // Failed cases expect 0: a partial body, such as the 40 bytes of /truncated, is not handed
        // over.
        EXPECT_EQ(r.body.size(), c.bodySize);
        if (c.ok) {
            EXPECT_TRUE(r.error.empty()) << r.error;
        } else {
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        }
    }
    // Failed requests have to leave the client just as successful ones do.
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(CurlHttpClientTest, BodiesArriveIntactWithTheirContentType) {
    Probe bytes = fetch(server.url("/bytes"), HttpKind::Image);
    ASSERT_TRUE(bytes.response && bytes.response->ok) << bytes.response->error;
    // Compares the content and not just the size, so a changed byte or one lost at a NUL shows up.
    EXPECT_EQ(bytes.response->body, pattern(5000));
    EXPECT_EQ(bytes.response->contentType, "image/png");
    // Goes through both redirects, so the content type has to be that of the final answer.
    Probe text = fetch(server.url("/hop1"));
    EXPECT_EQ(text.response->body, "hello, fish");
    EXPECT_EQ(text.response->contentType, "text/xml");
}

TEST_F(CurlHttpClientTest, AnEndlessStreamIsCutOffAtTheCapBeforeTheTimeOut) {
    for (HttpKind kind : {HttpKind::Text, HttpKind::Image}) {
        Probe probe = fetch(server.url("/endless"), kind);
        ASSERT_EQ(probe.calls, 1);
        EXPECT_FALSE(probe.response->ok);
        EXPECT_TRUE(probe.response->body.empty());
        const std::string cap = std::to_string(kind == HttpKind::Text ? kTextCap : 1u << 20);
        // The error has to name the cap, 3000 or 1048576. Had the 700 ms limit ended the stream
        // first, the text would not match.
        EXPECT_NE(probe.response->error.find("larger than " + cap), std::string::npos)
            << probe.response->error;
    }
}

TEST_F(CurlHttpClientTest, ARefusedConnectionAndABadAddressFail) {
    // A bound but not listening socket refuses connections for as long as it is held.
    int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    // The port stays 0, so the system picks a free one at bind, and getsockname reads it back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";

    for (const std::string& url :
         {closed, std::string("ftp://127.0.0.1/x"), std::string("javascript:alert(1)"),
          std::string("no scheme at all"), std::string("http://[bad")}) {
        SCOPED_TRACE(url);
        Probe probe;
        http.get(url, HttpKind::Text, probe.callback());
        // Even an address that can be turned down at once is reported from poll(), so callers need
        // not expect their callback to run inside get().
        EXPECT_EQ(probe.calls, 0) << "answered within get()";
        pollUntil(http, [&] { return probe.calls > 0; });
        ASSERT_EQ(probe.calls, 1);
        EXPECT_FALSE(probe.response->ok);
        // No HTTP answer was received in any of these cases, so there is no status to report.
        EXPECT_EQ(probe.response->status, 0);
        EXPECT_FALSE(probe.response->error.empty());
    }
    ::close(sock);
}

TEST_F(CurlHttpClientTest, AConnectionNeverAcceptedEndsAtTheConnectTimeOut) {
    // A listening socket whose queue is full drops further handshakes, so connecting hangs.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::vector<int> fillers;
    // A backlog of 0 can still let the system queue a connection, so several fillers take up what
    // room there is.
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, or connecting to the full queue would hang the test itself.
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers.push_back(s);
    }
    CurlHttpClient::Options options = shortLimits();
    // The two limits lie far apart, 0.6 s and 4 s, so the measured wait tells which of them ended
    // the request.
    options.limits.connectTimeoutMs = 600;
    options.limits.text.totalTimeoutMs = 4000;
    CurlHttpClient slow(options);
    Probe probe;
    const auto start = Clock::now();
    slow.get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", HttpKind::Text,
             probe.callback());
    PollStats stats = pollUntil(slow, [&] { return probe.calls > 0; });
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    // Closed before the assertions, since a failing ASSERT leaves the test at once and would skip
    // this.
    for (int s : fillers) ::close(s);
    ::close(listener);
    ASSERT_EQ(probe.calls, 1);
    EXPECT_FALSE(probe.response->ok);
    EXPECT_EQ(probe.response->status, 0);
    // Leaves out the first letter so that both "Timeout" and "timeout" match.
    EXPECT_NE(probe.response->error.find("imeout"), std::string::npos) << probe.response->error;
    EXPECT_GE(waited, 0.5);
    EXPECT_LT(waited, 3.0) << "ended by the total time-out, not the connect one";
    // Half of the connect limit: a poll that sat through the connection attempt would take about
    // 0.6 s.
    EXPECT_LT(stats.longestPollSeconds, 0.3);
}

TEST_F(CurlHttpClientTest, AStalledBodyTimesOutWhilePollKeepsReturning) {
    Probe stalled;
    Probe quick;
    // Starts at 0. The callback sets it to 1 as a mark, and the polling condition replaces the
    // mark with its own count.
    int quickAtPoll = 0;
    http.get(server.url("/stall"), HttpKind::Text, stalled.callback());
    http.get(server.url("/text"), HttpKind::Text, [&](const HttpResponse& r) {
        quick.callback()(r);
        quickAtPoll = 1;
    });
    const auto start = Clock::now();
    int polls = 0;
    // The condition runs before each poll, which makes it a place to note how far the polling had
    // come when the quick answer arrived.
    PollStats stats = pollUntil(http, [&] {
        if (quickAtPoll == 1) quickAtPoll = polls;  // the first poll after it arrived
        ++polls;
        return stalled.calls > 0;
    });
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_EQ(stalled.calls, 1);
    EXPECT_FALSE(stalled.response->ok);
    EXPECT_TRUE(stalled.response->body.empty());
    EXPECT_NE(stalled.response->error.find("imeout"), std::string::npos) << stalled.response->error;
    // Another request finished while this one hung.
    ASSERT_EQ(quick.calls, 1);
    EXPECT_TRUE(quick.response->ok);
    // The quick answer has to come in the first half of the polling, well before the stalled
    // request ends.
    EXPECT_LT(quickAtPoll, stats.polls / 2);
    // The 0.7 s total time-out ended it, over many short polls rather than one long one.
    EXPECT_GE(waited, 0.6);
    // 3 s is the stall limit, so staying below it shows that the shorter total limit did its work.
    EXPECT_LT(waited, 3.0);
    // Generous for a loaded machine: a poll that waited for the transfer would take the whole 0.7 s.
    EXPECT_GT(stats.polls, 20);
    EXPECT_LT(stats.longestPollSeconds, 0.35);
}

TEST_F(CurlHttpClientTest, OfflineSendsNothing) {
    CurlHttpClient::Options options = shortLimits();
    options.offline = true;
    CurlHttpClient offline(options);
    Probe probe;
    offline.get(server.url("/text"), HttpKind::Text, probe.callback());
    pollUntil(offline, [&] { return probe.calls > 0; });
    ASSERT_EQ(probe.calls, 1);
    EXPECT_FALSE(probe.response->ok);
    EXPECT_NE(probe.response->error.find("offline"), std::string::npos);
    // The error text alone would not prove that nothing was sent, so the server's own count is
    // checked.
    EXPECT_EQ(server.requestCount(), 0);
    fetch(server.url("/text"));  // the online client of the same test does reach it
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(CurlHttpClientTest, CancelledAndDroppedRequestsNeverCallBack) {
    Probe cancelled;
    auto id = http.get(server.url("/stall"), HttpKind::Text, cancelled.callback());
    Probe refused;
    auto refusedId = http.get("gopher://x", HttpKind::Text, refused.callback());
    // These polls also deliver the refused request, so its callback has run before it is cancelled
    // below.
    for (int i = 0; i < 5; ++i) http.poll();  // the stalled transfer is under way
    EXPECT_EQ(refused.calls, 1);
    // No poll comes between this get() and its cancel, so the failure is still waiting to be
    // delivered.
    Probe refusedLater;
    auto refusedLaterId = http.get("gopher://y", HttpKind::Text, refusedLater.callback());
    http.cancel(id);
    http.cancel(refusedId);       // delivered already: ignored
    http.cancel(refusedLaterId);  // failed but not yet delivered: dropped
    http.cancel(12345);           // unknown: ignored
    // Cancelling takes effect at once, without another poll.
    EXPECT_EQ(http.pending(), 0u);
    Probe after;
    // A further request keeps the client polling, which gives a callback wrongly left over from
    // the cancelled ones time to show.
    http.get(server.url("/text"), HttpKind::Text, after.callback());
    pollUntil(http, [&] { return after.calls > 0; });
    EXPECT_EQ(cancelled.calls, 0);
    EXPECT_EQ(refused.calls, 1);
    EXPECT_EQ(refusedLater.calls, 0);
    EXPECT_EQ(after.calls, 1);
    EXPECT_EQ(http.pending(), 0u);

    // A callback cancels the request due after it in the same poll.
    int first = 0, second = 0;
    // Captured by reference and filled in after the first get() returns. That is early enough
    // because callbacks run only from poll().
    HttpClient::RequestId secondId = 0;
    http.get("ftp://a", HttpKind::Text, [&](const HttpResponse&) {
        ++first;
        http.cancel(secondId);
    });
    secondId = http.get("ftp://b", HttpKind::Text, [&](const HttpResponse&) { ++second; });
    http.poll();
    // The second poll would reveal a cancelled request that had merely been put off.
    http.poll();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Destroying the client with transfers under way runs no callback.
    Probe dropped;
    {
        // The inner scope destroys the client before the count is checked, while the probe its
        // callbacks point to lives on.
        CurlHttpClient local(shortLimits());
        local.get(server.url("/stall"), HttpKind::Text, dropped.callback());
        for (int i = 0; i < 5; ++i) local.poll();
        local.get("ftp://c", HttpKind::Text, dropped.callback());  // failed, not yet delivered
        // The stalled transfer and the failure not yet delivered both count as pending.
        EXPECT_EQ(local.pending(), 2u);
    }
    EXPECT_EQ(dropped.calls, 0);
}

}  // namespace
