/*
 * Tests SendReport against a local HTTP server that records each request and answers with the
 * status codes it was given. ReportTargetFor turns the server's URL into a target. SendReport
 * posts the run, close and link flags as a form. When the first post fails it posts once more, and
 * it reports whether either post was accepted. The last test checks that a closed port and a
 * server that never answers both end within the time-outs.
 */
#include "reminder/stats_report.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/reminder/loopback_http_server.h"

namespace menuvo::reminder {
namespace {

using test::LoopbackHttpServer;

// Dereferences the parsed target directly, so the server's URL must always parse.
ReportTarget TargetOf(const LoopbackHttpServer& server) { return *ReportTargetFor(server.Url()); }

TEST(StatisticsReport, PostsTheFormWithItsContentType) {
  LoopbackHttpServer server;
  // The three flags become run, close and link, written as 1 or 0 in that order: {true, true,
  // false} gives run=1&close=1&link=0.
  EXPECT_TRUE(SendReport(TargetOf(server), L"mw", {true, true, false}));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/universal_multi_app.php?action=insert");
  EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].body, "app=mw&run=1&close=1&link=0");
}

TEST(StatisticsReport, AFailedPostIsSentOnceMoreAsTheRawBody) {
  struct Case {
    std::vector<int> answers;
    bool delivered;
    size_t posts;
  } cases[] = {{{500}, true, 2}, {{404, 200}, true, 2}, {{503, 500}, false, 2}, {{201}, true, 1}};
  for (const Case& c : cases) {
    LoopbackHttpServer server(c.answers);
    EXPECT_EQ(SendReport(TargetOf(server), L"kv", {true, false, true}), c.delivered);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), c.posts);
    for (const auto& request : requests) {
      // The second post carries the same body and content type as the first.
      EXPECT_EQ(request.body, "app=kv&run=1&close=0&link=1");
      EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    }
  }
}

TEST(StatisticsReport, DeadOrSilentServicesEndWithinTheTimeOuts) {
  {
    // Nothing listens on the port any more: refused at once, both times.
    ReportTarget closed;
    {
      LoopbackHttpServer gone;
      // The target is copied out before the server is destroyed, so its port is closed when the
      // report is sent.
      closed = TargetOf(gone);
    }
    EXPECT_FALSE(SendReport(closed, L"mw", {}));
  }
  // Both answers are 0, which the test treats as a server that never replies. Each of the two
  // posts then ends at the shortened receive time-out of 400 ms, well inside the 5-second bound.
  LoopbackHttpServer silent({0, 0});
  HttpTimeouts shortWait;
  shortWait.receiveMs = 400;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(SendReport(TargetOf(silent), L"mw", {}, shortWait));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::seconds(5));
  EXPECT_EQ(silent.Requests().size(), 2u);
}

}  // namespace
}  // namespace menuvo::reminder
