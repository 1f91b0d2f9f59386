/*
 * Runs HTTP requests to their end and checks what the caller is left with: success or failure, the
 * body, the error text and the time taken. Most tests start a loopback server or take a URL that
 * must fail, call Get with explicit limits, and hand the request to a polling loop that copies out
 * the final result. The last two poll just once, because there the failure has to be present at
 * the first poll.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/http/CurlHttpClient.h"
#include "support/LoopbackServer.h"

using engine::CurlHttpClient;
using engine::HttpLimits;
using engine::HttpResult;
using testing_support::LoopbackServer;

namespace {

// Polls like the frame loop does, one poll per 1/60 s "frame", until done or 600 frames.
struct Polled {
    HttpResult result;
    int frames = 0;
};

Polled PollUntilDone(engine::IHttpRequest& request) {
    Polled out;
    // A request that is done at its first poll leaves frames at 0. The cap of 600 sleeps of 16 ms
    // gives up after roughly 9.6 s, well past the longest limit used here (3000 ms), so a request
    // that never ends cannot hang the run.
    while (!request.Poll().done() && out.frames < 600) {
        ++out.frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    out.result = request.Poll();
    return out;
}

HttpLimits Limits(int timeoutMs, std::size_t maxBytes) {
    HttpLimits limits;
    limits.timeoutMs = timeoutMs;
    limits.maxBodyBytes = maxBytes;
    return limits;
}

}  // namespace

TEST(CurlHttpClient, AnswersAndFailuresEndAsTheirLimitsSay) {
    struct Case {
        const char* name;
        std::string body;
        int status;
        std::size_t maxBytes;
        bool ok;
    };
    // The limit is inclusive: 64 bytes pass under a limit of 64, 65 do not. The last case is far
    // below its limit, so only status 500 can make it fail.
    const Case cases[] = {
        {"a plain answer", "fl=1\nloc=HK\nts=2\n", 200, 1024, true},
        {"an answer exactly at the limit", std::string(64, 'x'), 200, 64, true},
        {"an answer one byte over", std::string(65, 'x'), 200, 64, false},
        {"a 10 MB answer", std::string(10 * 1024 * 1024, 'x'), 200, 16 * 1024, false},
        {"a server error", "loc=HK", 500, 1024, false},
    };
    CurlHttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.body, LoopbackServer::Mode::Answer, c.status);
        auto request = client.Get(server.url(), Limits(3000, c.maxBytes));
        const Polled polled = PollUntilDone(*request);
        EXPECT_EQ(polled.result.ok(), c.ok) << polled.result.error;
        // A failed request must hand out no body at all, neither the part received before the
        // limit nor the text of an error answer.
        EXPECT_EQ(polled.result.body, c.ok ? c.body : std::string());
    }
}

TEST(CurlHttpClient, ASilentServerKeepsFramesComingAndFailsAtTheTimeLimit) {
    LoopbackServer server("", LoopbackServer::Mode::NeverAnswer);
    CurlHttpClient client;
    const auto start = std::chrono::steady_clock::now();
    auto request = client.Get(server.url(), Limits(400, 1024));
    // A 400 ms wait in 16 ms sleeps gives at most about 25 frames; a Poll that blocked until the
    // limit would give almost none.
    const Polled polled = PollUntilDone(*request);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(polled.result.ok());
    EXPECT_EQ(polled.result.error, "no answer within the time limit");
    // Each poll returned at once: the frames kept coming all the while.
    EXPECT_GE(polled.frames, 15);
    EXPECT_GE(waited, 0.35);
    EXPECT_LT(waited, 3.0);
}

TEST(CurlHttpClient, ARefusedConnectionFails) {
    CurlHttpClient client;
    auto request = client.Get(LoopbackServer::RefusingUrl(), Limits(2000, 1024));
    const Polled polled = PollUntilDone(*request);
    EXPECT_FALSE(polled.result.ok());
    EXPECT_FALSE(polled.result.error.empty());
}

TEST(CurlHttpClient, SpeaksOnlyHttpAndHttps) {
    CurlHttpClient client;
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        auto request = client.Get(url, Limits(1000, 1024));
        const Polled polled = PollUntilDone(*request);
        EXPECT_FALSE(polled.result.ok());
        EXPECT_TRUE(polled.result.body.empty());
    }
}

// Without libcurl the game plays on offline: each request fails at once, and the log says
// why, once.
TEST(CurlHttpClient, AMissingLibraryFailsEveryRequestAtOnceAndIsLoggedOnce) {
    std::vector<std::string> lines;
    // Set before the client exists, so a line logged during construction is caught too.
    engine::log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    CurlHttpClient client("libnightchase-no-such-curl.so.4");
    for (int i = 0; i < 2; ++i) {
        auto request = client.Get(LoopbackServer::RefusingUrl(), Limits(1000, 1024));
        const HttpResult& result = request->Poll();
        EXPECT_TRUE(result.done());
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, "no HTTP library (libnightchase-no-such-curl.so.4)");
    }
    // The sink refers to the local lines, so it is removed before the ASSERT below, which returns
    // from the test on failure.
    engine::log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("http: cannot load the HTTP library (libnightchase-no-such-curl.so.4"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("no online services"), std::string::npos) << lines[0];
}

TEST(OfflineHttpClient, FailsEveryRequestAtItsFirstPoll) {
    engine::OfflineHttpClient client;
    auto request = client.Get("http://127.0.0.1/", HttpLimits{});
    const HttpResult& result = request->Poll();
    EXPECT_TRUE(result.done());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, "offline");
}
