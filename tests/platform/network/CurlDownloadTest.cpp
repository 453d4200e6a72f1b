// download(): a body goes to disk as it arrives, under a part name, and takes its own name only
// when it is whole, within its cap, answered with 2xx and accepted by its check.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/desktop/CurlHttpClient.h"
#include "support/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using platform::CurlHttpClient;
using platform::HttpClient;
using platform::HttpKind;
using platform::HttpResponse;
using testing_support::LocalServer;
using Conn = LocalServer::Connection;
using Req = LocalServer::Request;
using Clock = std::chrono::steady_clock;

// Lies between the two sizes the server sends: the 120000 bytes of the normal body fit, the 201000
// bytes of /over do not.
constexpr std::size_t kCap = 200000;

// The bytes run 0, 13, 26 and on, wrapping at 251 (index 20 gives 260 % 251 = 9), and repeat only
// after 251 positions. A block that is lost, doubled or moved thus shows in a comparison unless
// the shift is a multiple of 251.
std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 13 % 251);
    return s;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives 0 for a file that is not there, without throwing, so a test can poll for a part file
// before it has been created.
std::size_t sizeOf(const fs::path& file) {
    std::error_code ec;
    const auto n = fs::file_size(file, ec);
    return ec ? 0 : std::size_t(n);
}

// One client and one local server around a scratch folder. The gate lets a test stop
// /half-then-rest between its halves and look at the disk in the middle of a transfer; it starts
// closed, and once opened stays open for the rest of that test.
class CurlDownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Keeps a proxy set in the environment from taking the requests meant for the loopback
        // server.
        setenv("no_proxy", "127.0.0.1", 1);
        folder = fs::temp_directory_path() / ("pinfish-download-" + std::to_string(::getpid()));
        // The name holds only the process id, so tests run in one process share this folder and
        // each must start by emptying it.
        fs::remove_all(folder);
        fs::create_directories(folder / "root");
        // The same bytes as the served body, placed under fileRoot so that file:clip.bin can be
        // compared with /whole.
        std::ofstream(folder / "root" / "clip.bin", std::ios::binary) << body;
        server.route("/whole", [this](const Req&, Conn& c) { c.respond(200, body, "video/mp4"); });
        server.route("/half-then-rest", [this](const Req&, Conn& c) {
            // The head announces all 120000 bytes, so after the first 60000 the client still has
            // to wait for more.
            c.head(200, "video/mp4", (long long)body.size());
            c.write(body.substr(0, body.size() / 2));
            std::unique_lock lock(gateMutex);
            // The predicate makes the wait return at once if the gate is already open. The time
            // limit lets the handler go on even when a test never opens it.
            gate.wait_for(lock, std::chrono::seconds(5), [this] { return gateOpen; });
            c.write(body.substr(body.size() / 2));
        });
        server.route("/missing", [](const Req&, Conn& c) { c.respond(404, "no"); });
        server.route("/broken", [](const Req&, Conn& c) { c.respond(500, "oops"); });
        server.route("/over", [](const Req&, Conn& c) {
            if (!c.chunkedHead(200, "video/mp4")) return;
            // A chunked answer announces no total, so the excess shows only as bytes arrive.
            // Counting from 0 to 200000 in steps of 1000 gives 201 chunks, one more than the cap
            // holds; a false from chunk() ends the loop sooner.
            for (std::size_t sent = 0; sent <= kCap && c.chunk(std::string(1000, 'o')); sent += 1000) {
            }
            c.endChunks();
        });
        server.route("/truncated", [this](const Req&, Conn& c) {
            c.head(200, "video/mp4", (long long)body.size());
            c.write(body.substr(0, 1000));
        });
        server.start();
        CurlHttpClient::Options o;
        o.limits.connectTimeoutMs = 1000;
        o.limits.stallTimeoutMs = 3000;
        o.limits.bytes = {kCap, 3000};
        o.fileRoot = folder / "root";
        http.emplace(o);
    }
    // The order matters: opening the gate releases a handler that may still be waiting, then the
    // client goes, then the server, and the folder last, when neither is using it.
    void TearDown() override {
        openGate();
        http.reset();
        server.stop();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void openGate() {
        {
            // The flag changes under the lock so that a handler cannot test it, miss the change
            // and then sleep through the notification.
            std::lock_guard lock(gateMutex);
            gateOpen = true;
        }
        gate.notify_all();
    }
    template <class Done>
    bool pollUntil(Done done) {
        const auto guard = Clock::now() + std::chrono::seconds(5);
        while (!done() && Clock::now() < guard) {
            http->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more after the loop, so a condition met by the last poll before the time limit
        // still counts.
        return done();
    }
    // Returns empty when no answer came within pollUntil's five seconds, so callers must test the
    // result before reading it.
    std::optional<HttpResponse> download(const std::string& url, const fs::path& target,
                                         HttpClient::FileCheck check = {}) {
        std::optional<HttpResponse> answer;
        http->download(url, HttpKind::Bytes, target.string(), std::move(check),
                       [&](const HttpResponse& r) { answer = r; });
        pollUntil([&] { return answer.has_value(); });
        return answer;
    }

    const std::string body = pattern(120000);
    fs::path folder;
    LocalServer server;
    std::optional<CurlHttpClient> http;
    std::mutex gateMutex;
    std::condition_variable gate;
    bool gateOpen = false;
};

TEST_F(CurlDownloadTest, TheBodyIsOnDiskAsItArrivesAndTakesItsNameWhenWhole) {
    const fs::path target = folder / "clip.mp4", part = folder / "clip.mp4.part";
    std::optional<HttpResponse> answer;
    // Called directly because the download() helper waits for the answer, which cannot come here
    // until the gate opens.
    http->download(server.url("/half-then-rest"), HttpKind::Bytes, target.string(), {},
                   [&](const HttpResponse& r) { answer = r; });
    // Exactly 60000 bytes: the first half must have reached the disk while the answer is still
    // open, not sit in a buffer until the end.
    EXPECT_TRUE(pollUntil([&] { return sizeOf(part) == body.size() / 2; }));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(answer);
    openGate();
    ASSERT_TRUE(pollUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->ok) << answer->error;
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->file, target.string());
    EXPECT_TRUE(answer->body.empty());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two bodies of 120000 bytes.
    EXPECT_TRUE(readFile(target) == body) << "the file is not the body sent";
    EXPECT_FALSE(fs::exists(part));
}

TEST_F(CurlDownloadTest, AFailedOrRefusedDownloadLeavesNoPartAndTheOlderFileAsItWas) {
    // A check refuses a file by returning a text, and that text must turn up in the answer's
    // error.
    const auto refuse = [](const std::string&) { return std::string("not a video"); };
    struct Case {
        const char* path;
        HttpClient::FileCheck check;
        const char* errorPart;
    };
    const Case cases[] = {
        {"/missing", {}, "HTTP 404"}, {"/broken", {}, "HTTP 500"},       {"/over", {}, "larger than"},
        {"/truncated", {}, ""},       {"/whole", refuse, "not a video"},
    };
    for (const Case& c : cases) {
        const fs::path target = folder / "kept.mp4";
        // Written again for each row, so a row that damages the older file is the one that fails.
        std::ofstream(target) << "older";
        const auto answer = download(server.url(c.path), target, c.check);
        ASSERT_TRUE(answer) << c.path;
        EXPECT_FALSE(answer->ok) << c.path;
        EXPECT_NE(answer->error.find(c.errorPart), std::string::npos) << c.path << ": " << answer->error;
        EXPECT_TRUE(answer->file.empty()) << c.path;
        EXPECT_EQ(readFile(target), "older") << c.path;
        EXPECT_FALSE(fs::exists(folder / "kept.mp4.part")) << c.path;
    }
}

TEST_F(CurlDownloadTest, TheCheckSeesTheWholeFileAndAFileAddressIsCopiedTheSameWay) {
    for (const std::string& url : {server.url("/whole"), std::string("file:clip.bin")}) {
        const fs::path target = folder / "checked.bin";
        std::size_t seen = 0;
        // The check gets a path, not the bytes, and must find all 120000 bytes there; returning an
        // empty string accepts the file.
        const auto answer = download(url, target, [&](const std::string& file) {
            seen = sizeOf(file);
            return std::string();
        });
        ASSERT_TRUE(answer) << url;
        EXPECT_TRUE(answer->ok) << url << ": " << answer->error;
        EXPECT_EQ(seen, body.size()) << url;
        EXPECT_TRUE(readFile(target) == body) << url;
        // Without this the second address could pass on the file left by the first.
        fs::remove(target);
    }
}

TEST_F(CurlDownloadTest, ACancelledDownloadNeverCallsBackAndLeavesNoPart) {
    const fs::path target = folder / "gone.mp4", part = folder / "gone.mp4.part";
    bool called = false;
    const auto id = http->download(server.url("/half-then-rest"), HttpKind::Bytes, target.string(), {},
                                   [&](const HttpResponse&) { called = true; });
    // Waits for the first bytes so that cancel() meets a transfer under way; the closed gate keeps
    // it from finishing first.
    EXPECT_TRUE(pollUntil([&] { return sizeOf(part) > 0; }));
    http->cancel(id);
    EXPECT_EQ(http->pending(), 0u);
    // The request stops counting as pending at once, but the part file may take further polls to
    // go.
    EXPECT_TRUE(pollUntil([&] { return !fs::exists(part); }));
    // Opened only now, so the second half is released after the cancel, and the polls below give a
    // late callback its chance to show.
    openGate();
    for (int i = 0; i < 20; ++i) http->poll();
    EXPECT_FALSE(called);
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
