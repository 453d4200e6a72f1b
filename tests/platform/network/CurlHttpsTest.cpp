// Certificate checks against a real TLS server: `openssl s_server -www` on 127.0.0.1 with
// certificates made for the test run.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/CurlHttpClient.h"
#include "support/LocalServer.h"

// POSIX leaves this declaration to the program. Passing it on gives the child the same environment
// as the test.
extern char** environ;

using platform::CurlHttpClient;
using platform::HttpKind;
using platform::HttpResponse;
namespace fs = std::filesystem;

namespace {

// Starts a program (found on PATH) with its output discarded; returns its pid or -1.
pid_t spawn(const std::vector<std::string>& args, const fs::path& folder = {}) {
    // The pointers lead into the strings of `args`, which outlive the call. The list has to end
    // with a null pointer.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    // Changes the folder of the child only, so the test process keeps its own.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
    pid_t pid = -1;
    // posix_spawnp returns an error number, and the pid cannot be relied on after a failure, so it
    // is set back to -1.
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

bool runToEnd(const std::vector<std::string>& args) {
    pid_t pid = spawn(args);
    int status = 0;
    // The pid is tested first because waitpid with -1 would wait for any child, such as a running
    // server. A program ended by a signal counts as failed, as does an exit code other than 0.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Binds to port 0 so that the system picks a free port, reads the number back and closes the
// socket again so that openssl can bind the port itself.
int freePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

// A bare TCP connect, closed at once and without a TLS handshake. It succeeds as soon as something
// listens on the port.
bool accepts(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(s);
    return ok;
}

// One TLS server process; killed with the object.
class TlsServer {
  public:
    // With `files`, each request gets the file of its path from that folder, which holds a whole
    // HTTP answer (s_server -HTTP); without, a status page (-www).
    TlsServer(const fs::path& cert, const fs::path& key, const fs::path& files = {}, int port = freePort())
        : port_(port) {
        // The server runs inside `files` when that is given, because -HTTP looks up paths from its
        // working folder. The certificate and key paths therefore have to be valid from there too.
        pid_ = spawn({"openssl", "s_server", "-quiet", files.empty() ? "-www" : "-HTTP", "-accept",
                      "127.0.0.1:" + std::to_string(port_), "-cert", cert.string(), "-key", key.string()},
                     files);
        // A real process starting up: wait for its socket, a bounded number of short tries.
        for (int i = 0; i < 500 && pid_ > 0 && !accepts(port_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~TlsServer() {
        // The check matters: kill with -1 would signal every process the user is allowed to
        // signal. Waiting afterwards reaps the child.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The constructor does not report a failed start, so tests ask here before they use the
    // server.
    bool running() const { return pid_ > 0 && accepts(port_); }
    std::string url(const std::string& path = "/") const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int port_;
    pid_t pid_ = -1;
};

// The certificates are made once for the whole suite and shared through the static members. Each
// test starts its own servers and clients.
class CurlHttpsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps test runs at the same time apart. A folder left behind by an
        // earlier process with the same id is cleared first.
        dir = fs::path(::testing::TempDir()) / ("pinfish-https-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        made = makeCert("right", "IP:127.0.0.1") && makeCert("wrong", "DNS:otherhost.invalid");
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    // The certificate is self-signed, so one .pem file serves both as the server's certificate and
    // as the client's trusted bundle. With -nodes the key has no passphrase, and the server can
    // start without asking for one.
    static bool makeCert(const std::string& name, const std::string& altName) {
        return runToEnd({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                         "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj", "/CN=pinfish test",
                         "-addext", "subjectAltName=" + altName, "-keyout", (dir / (name + ".key")).string(),
                         "-out", (dir / (name + ".pem")).string()});
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the cause is reported here
        // instead of as a failed connection.
        if (!made)
            GTEST_FAIL()
                << "openssl could not make the test certificates (is the openssl package installed?)";
    }

    // Gives back nothing if no answer came within 5 s. Clients made with trusting() end a request
    // after 3 s, so their callback has run before `got` goes out of scope.
    static std::optional<HttpResponse> fetch(CurlHttpClient& http, const std::string& url) {
        std::optional<HttpResponse> got;
        http.get(url, HttpKind::Text, [&](const HttpResponse& r) { got = r; });
        const auto start = std::chrono::steady_clock::now();
        while (!got && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return got;
    }

    // Options for a client that accepts the named test certificate: `caBundle` points at its .pem
    // file. Text answers may have 65536 bytes and take 3 s.
    static CurlHttpClient::Options trusting(const std::string& name) {
        CurlHttpClient::Options o;
        o.limits.text = {1u << 16, 3000};
        o.caBundle = (dir / (name + ".pem")).string();
        return o;
    }

    static inline fs::path dir;
    static inline bool made = false;
};

TEST_F(CurlHttpsTest, OnlyATrustedCertificateForTheRightHostIsAccepted) {
    TlsServer right(dir / "right.pem", dir / "right.key");
    TlsServer wrong(dir / "wrong.pem", dir / "wrong.key");
    ASSERT_TRUE(right.running());
    ASSERT_TRUE(wrong.running());

    CurlHttpClient trustsRight(trusting("right"));
    // The good case comes first: it shows that the server and the bundle work, so the failures
    // below come down to the certificate.
    auto good = fetch(trustsRight, right.url());
    ASSERT_TRUE(good.has_value());
    EXPECT_TRUE(good->ok) << good->error;
    EXPECT_EQ(good->status, 200);
    EXPECT_FALSE(good->body.empty());

    // The system's trust store does not know the test's certificate.
    CurlHttpClient systemTrust(CurlHttpClient::Options{});
    auto unknown = fetch(systemTrust, right.url());
    ASSERT_TRUE(unknown.has_value());
    EXPECT_FALSE(unknown->ok);
    // The connection fails during the TLS handshake, before any HTTP answer, so there is no
    // status.
    EXPECT_EQ(unknown->status, 0);
    EXPECT_TRUE(unknown->body.empty());

    // Trusted, but made out for another host name.
    CurlHttpClient trustsWrong(trusting("wrong"));
    auto otherHost = fetch(trustsWrong, wrong.url());
    ASSERT_TRUE(otherHost.has_value());
    EXPECT_FALSE(otherHost->ok);
    EXPECT_EQ(otherHost->status, 0);
}

TEST_F(CurlHttpsTest, RedirectsFromHttpsStayOnHttps) {
    testing_support::LocalServer plain;
    plain.route("/text", [](const auto&, auto& c) { c.respond(200, "in the clear"); });
    plain.start();
    const fs::path files = dir / "files";
    fs::create_directories(files);
    // Chosen before the server starts because the to-https answer has to contain it.
    const int port = freePort();
    // Each file is a complete HTTP answer, status line and headers included. The temporary stream
    // closes at the end of the statement, so the file is fully written before a server reads it.
    auto answer = [&](const std::string& name, const std::string& text) {
        std::ofstream(files / name, std::ios::binary) << text;
    };
    answer("ok", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok");
    answer("to-https", "HTTP/1.0 302 Found\r\nLocation: https://127.0.0.1:" + std::to_string(port) +
                           "/ok\r\nContent-Length: 0\r\n\r\n");
    answer("to-http",
           "HTTP/1.0 302 Found\r\nLocation: " + plain.url("/text") + "\r\nContent-Length: 0\r\n\r\n");
    TlsServer server(dir / "right.pem", dir / "right.key", files, port);
    ASSERT_TRUE(server.running());

    CurlHttpClient http(trusting("right"));
    // Shows that a redirect is followed when it stays on https, so the refusal below is due to the
    // change of scheme.
    auto secure = fetch(http, server.url("/to-https"));
    ASSERT_TRUE(secure.has_value());
    EXPECT_TRUE(secure->ok) << secure->error;
    EXPECT_EQ(secure->body, "ok");

    auto downgraded = fetch(http, server.url("/to-http"));
    ASSERT_TRUE(downgraded.has_value());
    EXPECT_FALSE(downgraded->ok);
    // The status is that of the redirect itself, the last answer the client took.
    EXPECT_EQ(downgraded->status, 302);
    EXPECT_TRUE(downgraded->body.empty());
    EXPECT_EQ(plain.requestCount(), 0) << "the redirect was followed over plain http";

    // Asked directly, the plain server does answer and count, so the zero above means something.
    auto fromPlain = fetch(http, plain.url("/text"));
    ASSERT_TRUE(fromPlain.has_value());
    EXPECT_TRUE(fromPlain->ok);
    EXPECT_EQ(plain.requestCount(), 1);
}

}  // namespace
