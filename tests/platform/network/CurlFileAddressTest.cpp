/*
 * Checks how CurlHttpClient answers file: addresses: which paths it will read, how its size caps
 * apply, and how a large read is spread over polls. SetUp() builds a folder tree for each test,
 * with files both inside and outside the served root, and fills in options. A test may still
 * change the options, but must do so before it builds its client from them. Answers come through
 * callbacks during poll(), so fetch() starts a request and then polls a limited number of times.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/desktop/CurlHttpClient.h"

using platform::CurlHttpClient;
using platform::HttpKind;
using platform::HttpResponse;

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// file: addresses need no network, so these polls are plain frame steps.
class CurlFileAddressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name together keep runs and tests out of each other's
        // folders.
        base = fs::path(::testing::TempDir()) /
               ("pinfish-file-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(base);
        root = base / "remote";
        writeFile(root / "COMMON.xml", "<common/>");
        // The length is given because the text starts with a zero byte, at which a plain literal
        // would end: three control bytes and "video" make 8.
        writeFile(root / "videos" / "clip one.mp4", std::string("\0\1\2video", 8));
        writeFile(base / "secret.txt", "outside");
        writeFile(base / "remote-other" / "x.txt", "sibling");  // shares the folder's name as a prefix
        // The link itself lies inside the root but its target does not, so looking at the path's
        // text alone would let it through.
        fs::create_symlink(base / "secret.txt", root / "link.txt");
        fs::create_directories(root / "folder");
        options.fileRoot = root;
        // Far below the cap for bytes, so one and the same file can be too large as Text and fine
        // as Bytes.
        options.limits.text.maxBytes = 100;
        options.limits.bytes.maxBytes = 8u << 20;
    }
    void TearDown() override { fs::remove_all(base); }

    // Returns empty if maxPolls went by without an answer. It also checks two rules on each call:
    // get() itself never runs the callback, and the callback comes at most once.
    std::optional<HttpResponse> fetch(CurlHttpClient& http, const std::string& url, HttpKind kind,
                                      int maxPolls) {
        std::optional<HttpResponse> got;
        int calls = 0;
        http.get(url, kind, [&](const HttpResponse& r) {
            got = r;
            ++calls;
        });
        if (got) ADD_FAILURE() << "answered within get()";
        for (int i = 0; i < maxPolls && !got; ++i) http.poll();
        EXPECT_LE(calls, 1);
        return got;
    }

    fs::path base;
    fs::path root;
    CurlHttpClient::Options options;
};

TEST_F(CurlFileAddressTest, OnlyFilesInsideTheFolderAreRead) {
    struct Case {
        std::string url;
        bool ok;
        std::string body;
    };
    // The temporary folder may itself be reached through links, so the absolute addresses are
    // built from the resolved path.
    const std::string abs = fs::weakly_canonical(root).string();
    // The refused rows each try another way out or a malformed address. An encoded %2e%2e counts
    // as "..", and remote-other shows that sharing the root's leading characters is not being
    // inside it. A ".." is no fault in itself: videos/../COMMON.xml ends inside the root and is
    // read, with its query ignored.
    const Case cases[] = {
        {"file:COMMON.xml", true, "<common/>"},
        {"file://" + abs + "/COMMON.xml", true, "<common/>"},
        {"file://localhost" + abs + "/COMMON.xml", true, "<common/>"},
        {"file:" + abs + "/COMMON.xml", true, "<common/>"},
        {"FILE:videos/clip%20one.mp4", true, std::string("\0\1\2video", 8)},
        {"file:videos/../COMMON.xml?x=1", true, "<common/>"},
        {"file:../secret.txt", false, ""},
        {"file:%2e%2e/secret.txt", false, ""},
        {"file://" + abs + "/../secret.txt", false, ""},
        {"file://" + fs::weakly_canonical(base).string() + "/remote-other/x.txt", false, ""},
        {"file:link.txt", false, ""},  // a link leading out
        {"file:///etc/passwd", false, ""},
        {"file://otherhost" + abs + "/COMMON.xml", false, ""},
        {"file:COMMON.xml%00.png", false, ""},
        {"file:COMMON.xml%zz", false, ""},
        {"file:missing.xml", false, ""},
        {"file:folder", false, ""},
        {"file:", false, ""},
    };
    CurlHttpClient http(options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = fetch(http, c.url, HttpKind::Bytes, 3);
        ASSERT_TRUE(r.has_value()) << "no answer";
        EXPECT_EQ(r->ok, c.ok) << r->error;
        EXPECT_EQ(r->body, c.body);
        // A file that was read reports 200 as a web answer would; a refusal has status 0 and
        // explains itself in error.
        EXPECT_EQ(r->status, c.ok ? 200 : 0);
        EXPECT_EQ(r->error.empty(), c.ok);
    }
    EXPECT_EQ(http.pending(), 0u);
}

// The file exists and was readable under the usual options, so the refusal comes from the empty
// root alone. It still arrives as an ordinary answer through the callback.
TEST_F(CurlFileAddressTest, WithoutAFolderEveryFileAddressIsRefused) {
    options.fileRoot.clear();
    CurlHttpClient http(options);
    auto r = fetch(http, "file:" + (root / "COMMON.xml").string(), HttpKind::Text, 3);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok);
    EXPECT_TRUE(r->body.empty());
}

TEST_F(CurlFileAddressTest, CapsApplyAndBigFilesArriveOverSeveralPolls) {
    // This is 3145745 bytes, 17 more than 3 MiB; at 1 MiB a poll it would take three full steps
    // and a fourth for the rest.
    const std::string big(3u * 1024 * 1024 + 17, 'v');
    writeFile(root / "big.bin", big);
    CurlHttpClient http(options);

    auto tooBig = fetch(http, "file:big.bin", HttpKind::Text, 3);
    ASSERT_TRUE(tooBig.has_value());
    EXPECT_FALSE(tooBig->ok);
    EXPECT_NE(tooBig->error.find("larger than 100"), std::string::npos) << tooBig->error;

    std::optional<HttpResponse> got;
    // Polled by hand, since fetch() does not tell how many polls it needed.
    http.get("file:big.bin", HttpKind::Bytes, [&](const HttpResponse& r) { got = r; });
    int polls = 0;
    while (!got && polls < 20) {
        http.poll();
        ++polls;
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->body, big);
    EXPECT_GE(polls, 4) << "read in one frame";
}

TEST_F(CurlFileAddressTest, ACancelledFileReadNeverCallsBack) {
    writeFile(root / "big.bin", std::string(3u << 20, 'v'));
    CurlHttpClient http(options);
    int calls = 0;
    auto id = http.get("file:big.bin", HttpKind::Bytes, [&](const HttpResponse&) { ++calls; });
    // One poll gets the read going without finishing it, as a file of this size takes several, so
    // the cancel lands in the middle.
    http.poll();
    http.cancel(id);
    // Enough further polls for the read to have finished had it not been cancelled.
    for (int i = 0; i < 10; ++i) http.poll();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.pending(), 0u);
}

}  // namespace
