/*
 * Checks that FakeHttpClient keeps to the behaviour expected of the real client, without a
 * network. SetUp scripts one answer per address; a test then calls get() and drives delivery with
 * poll(), which stands in for time. No clock is involved, so the tests can say exactly which poll
 * brings which callback.
 */
#include "platform/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using platform::FakeHttpClient;
using platform::HttpKind;
using platform::HttpResponse;

namespace {

struct Outcome {
    const char* name;
    const char* url;
    HttpKind kind;
    bool ok;
    long status;
    const char* body;
};

class FakeHttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::HttpLimits limits;
        // Lies between the two scripted bodies: "hello" has 5 bytes and passes, "123456789" has 9
        // and fails as text. The bytes cap keeps its default.
        limits.text.maxBytes = 8;
        http.setLimits(limits);
        http.respond("http://host/good", 200, "hello", "text/xml");
        http.respond("http://host/long", 200, "123456789");
        http.respond("http://host/missing", 404, "not here");
        http.respond("http://host/broken", 500, "oops");
        http.fail("http://host/down", "connection refused");
    }

    FakeHttpClient http;
};

TEST_F(FakeHttpClientTest, AnswersOnPollWithOkWorkedOutLikeTheRealClient) {
    // An address nobody scripted answers 404 like a missing page, while a scripted failure and a
    // refused scheme have status 0.
    const Outcome cases[] = {
        {"good", "http://host/good", HttpKind::Text, true, 200, "hello"},
        {"over the text cap", "http://host/long", HttpKind::Text, false, 200, ""},
        {"same body under the bytes cap", "http://host/long", HttpKind::Bytes, true, 200, "123456789"},
        {"404", "http://host/missing", HttpKind::Text, false, 404, ""},
        {"500", "http://host/broken", HttpKind::Text, false, 500, ""},
        {"transport failure", "http://host/down", HttpKind::Text, false, 0, ""},
        {"nothing scripted", "http://host/other", HttpKind::Text, false, 404, ""},
        {"refused scheme", "ftp://host/good", HttpKind::Text, false, 0, ""},
    };
    for (const Outcome& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<HttpResponse> got;
        http.get(c.url, c.kind, [&](const HttpResponse& r) { got = r; });
        EXPECT_FALSE(got.has_value()) << "answered within get()";
        EXPECT_EQ(http.pending(), 1u);
        http.poll();
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->ok, c.ok);
        EXPECT_EQ(got->status, c.status);
        EXPECT_EQ(got->body, c.body);
        // The error text has to be empty exactly when the request succeeded.
        EXPECT_EQ(got->error.empty(), c.ok) << got->error;
        EXPECT_EQ(http.pending(), 0u);
    }
    EXPECT_EQ(http.requestCount("http://host/long"), 2);
    // One delivery for each of the eight rows: failures count as well.
    EXPECT_EQ(http.delivered(), 8);
}

TEST_F(FakeHttpClientTest, DelayAndHoldAreCountedInPolls) {
    // A delay of 2 lets two polls pass and delivers on the third.
    http.delayPolls("http://host/good", 2);
    http.respond("http://host/slow", 200, "late");
    http.hold("http://host/slow");
    int good = 0, slow = 0;
    http.get("http://host/good", HttpKind::Text, [&](const HttpResponse&) { ++good; });
    http.get("http://host/slow", HttpKind::Text, [&](const HttpResponse&) { ++slow; });
    http.poll();
    http.poll();
    EXPECT_EQ(good, 0);
    http.poll();
    EXPECT_EQ(good, 1);
    // No number of polls brings a held answer; it stays pending until it is released.
    for (int i = 0; i < 10; ++i) http.poll();
    EXPECT_EQ(slow, 0);
    EXPECT_EQ(http.pending(), 1u);
    http.release("http://host/slow");
    http.poll();
    EXPECT_EQ(slow, 1);
    EXPECT_EQ(good, 1) << "a callback ran twice";
}

TEST_F(FakeHttpClientTest, CancelAndRequestsStartedFromCallbacks) {
    std::vector<std::string> order;
    // Captured by reference and assigned after the first get(), so the callback sees the real id
    // when it runs.
    FakeHttpClient::RequestId second = 0;
    // The first callback cancels the second request, due in the same poll, and starts a third.
    http.get("http://host/good", HttpKind::Text, [&](const HttpResponse&) {
        order.push_back("first");
        http.cancel(second);
        http.get("http://host/missing", HttpKind::Text,
                 [&](const HttpResponse&) { order.push_back("third"); });
    });
    second =
        http.get("http://host/good", HttpKind::Text, [&](const HttpResponse&) { order.push_back("second"); });
    auto fourth =
        http.get("http://host/good", HttpKind::Text, [&](const HttpResponse&) { order.push_back("4"); });
    http.cancel(fourth);
    http.cancel(9999);  // unknown: ignored
    // The first and second requests are left. The fourth went as soon as it was cancelled.
    EXPECT_EQ(http.pending(), 2u);
    http.poll();
    // The third request was started during this poll, so it has to wait for the next one.
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    EXPECT_EQ(http.pending(), 1u);
    http.poll();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    // Listed in the order of cancelling: the fourth before the poll, the second during it. The
    // unknown id leaves no entry.
    EXPECT_EQ(http.cancelled(), (std::vector<FakeHttpClient::RequestId>{fourth, second}));
    // Cancelled requests stay in the record: the first, second and fourth, and the third started
    // from the callback.
    EXPECT_EQ(http.requests().size(), 4u);
}

}  // namespace
