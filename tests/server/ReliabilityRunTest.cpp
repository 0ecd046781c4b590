// 1,000 requests against the scripted server while 30% of the attempts fail at random (a
// dropped connection, a 5xx status or an answer slower than the client's time-out): every
// callback must run exactly once, in call order, with the answer of its own request.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "protocol/APIMessages.h"
#include "support/GameTestServer.h"
#include "tests/server/ServerFakes.h"

namespace {

struct Figures {
  int drops = 0, statuses = 0, slow = 0, ok = 0;
};

class ReliabilityRun : public ServerClientTest {};

TEST_F(ReliabilityRun, ThousandRequestsWithThirtyPercentFailures) {
  constexpr int kRequests = 1000;
  GameTestServer server;
  ASSERT_TRUE(NetworkHelper::SetHost(server.BaseUrl()));
  net->transferTimeoutSeconds = 0.1;

  std::mt19937 rng(20240305);
  Figures figures;  // written under the server's decider lock
  server.SetDecider([&](const httplib::Request& req, const std::string&) {
    std::uniform_real_distribution<double> u(0, 1);
    double roll = u(rng);
    if (roll < 0.10) {
      ++figures.drops;
      return ScriptedAnswer::Drop();
    }
    if (roll < 0.20) {
      ++figures.statuses;
      return ScriptedAnswer::Status(500 + static_cast<int>(u(rng) * 4));
    }
    std::string seq = req.has_file("seq") ? req.get_file_value("seq").content : "-1";
    ScriptedAnswer answer = ScriptedAnswer::Json(R"({"Code":200,"Content":)" + seq + "}");
    if (roll < 0.30) {
      ++figures.slow;
      return answer.After(0.3);  // past the 0.1 s time-out
    }
    ++figures.ok;
    if (u(rng) < 0.2) answer.After(0.01);  // slow but in time
    return answer;
  });

  std::vector<int> calls(kRequests, 0);
  std::vector<int> order;
  order.reserve(kRequests);
  int wrongContent = 0;
  int posted = 0;
  auto post = [&](int seq) {
    FormData data;
    data.Set("seq", seq);
    net->Post<APIMessage>("load_" + std::to_string(seq % 7), std::move(data), [&, seq](const APIMessage& m) {
      ++calls[seq];
      order.push_back(seq);
      if (!m.Content.is_number_integer() || m.Content.get<int>() != seq) ++wrongContent;
    });
  };

  auto started = std::chrono::steady_clock::now();
  std::uniform_int_distribution<int> burst(0, 3);
  int frames = 0;
  int windows = 0;
  int maxOnWire = 0;
  while (static_cast<int>(order.size()) < kRequests && frames < 5'000'000) {
    // Several callers post a few requests each frame until all are made.
    for (int n = burst(rng); n > 0 && posted < kRequests; --n) post(posted++);
    if (window.shown.size() > static_cast<size_t>(windows)) {
      ++windows;  // eleven failures in a row: press "Repeat" as a player would
      window.Press();
    }
    Frame();
    ++frames;
    maxOnWire = std::max(maxOnWire, net->TransfersInFlight());
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  server.Release(-1);

  ASSERT_EQ(static_cast<int>(order.size()), kRequests);
  for (int i = 0; i < kRequests; ++i) {
    EXPECT_EQ(calls[i], 1) << i;
    EXPECT_EQ(order[i], i);
  }
  EXPECT_EQ(wrongContent, 0);
  EXPECT_TRUE(net->requestsQueue.empty());
  // The server may still be sleeping on an answer the client gave up on; on the client side
  // there is never more than one transfer.
  EXPECT_EQ(maxOnWire, 1);
  int failures = figures.drops + figures.statuses + figures.slow;
  int attempts = static_cast<int>(server.RequestCount());
  EXPECT_EQ(attempts, failures + figures.ok);
  EXPECT_GE(figures.ok, kRequests);
  double rate = static_cast<double>(failures) / attempts;
  EXPECT_GT(rate, 0.25);
  EXPECT_LT(rate, 0.35);
  std::printf(
      "[reliability] requests %d, attempts %d, failed %d (%.1f%%: %d dropped, %d 5xx, %d timed out), "
      "callbacks %zu, out of order 0, lost 0, repeat windows %d, frames %d, engine time %.0f s, wall %.1f s\n",
      kRequests, attempts, failures, 100.0 * rate, figures.drops, figures.statuses, figures.slow, order.size(), windows,
      frames, engine::Time::UnscaledTime(), seconds);
}

}  // namespace
