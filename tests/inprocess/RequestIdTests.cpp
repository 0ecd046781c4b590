// A resent request (the same "request_id") is answered from the record of recent answers and
// not applied again; requests without an id are applied every time.
#include <gtest/gtest.h>

#include "client/NetworkHelper.h"
#include "protocol/RecentAnswers.h"
#include "tests/inprocess/LocalServerFixture.h"

namespace inprocess_test {
namespace {

class RequestIdTest : public LocalServerTest {
 protected:
  int Coins() { return server.Load().Wallet->MoneyAmount; }
  FormData Hammer(const std::string& requestId) {
    FormData f;
    f.Set("booster", static_cast<int>(BoosterType::Hammer));
    if (!requestId.empty()) f.Set(RecentAnswers::kRequestIdField, requestId);
    return f;
  }
};

TEST_F(RequestIdTest, ARepeatedIdGetsTheFirstAnswerAndIsNotAppliedAgain) {
  Edit([](UserData& p) { p.Wallet->MoneyAmount = 10000; });
  std::optional<std::string> first = server.Handle("buy_booster", Hammer("run-1"));
  ASSERT_TRUE(first);
  EXPECT_EQ(Coins(), 10000 - 1900);
  EXPECT_EQ(server.Handle("buy_booster", Hammer("run-1")), first) << "the same answer, byte for byte";
  EXPECT_EQ(Coins(), 10000 - 1900);

  struct Case {
    std::string id;
    const char* endpoint;
    int coinsAfter;
  } cases[] = {
      {"run-2", "buy_booster", 10000 - 2 * 1900},  // another id: a new request
      {"", "buy_booster", 10000 - 3 * 1900},       // a peer that sends no id is unaffected
      {"", "buy_booster", 10000 - 4 * 1900},
      {"run-2", "buy_start_bonus", 10000 - 4 * 1900 - 900},  // an id is bound to its endpoint
  };
  for (const Case& c : cases) {
    FormData f = Hammer(c.id);
    if (std::string(c.endpoint) == "buy_start_bonus") f.Set("start_bonus_index", 0);
    ASSERT_TRUE(server.Handle(c.endpoint, f));
    EXPECT_EQ(Coins(), c.coinsAfter) << c.id << " " << c.endpoint;
  }
}

TEST_F(RequestIdTest, TheRecordKeepsTheLatestAnswersOnly) {
  Edit([](UserData& p) { p.Wallet->MoneyAmount = 1000000; });
  for (size_t i = 0; i <= RecentAnswers::kCapacity; ++i) server.Handle("buy_booster", Hammer("id-" + std::to_string(i)));
  const int coins = Coins();
  // The newest is still known; the oldest has left the record and counts as new.
  server.Handle("buy_booster", Hammer("id-" + std::to_string(RecentAnswers::kCapacity)));
  EXPECT_EQ(Coins(), coins);
  server.Handle("buy_booster", Hammer("id-1"));
  EXPECT_EQ(Coins(), coins);
  server.Handle("buy_booster", Hammer("id-0"));
  EXPECT_EQ(Coins(), coins - 1900);
}

}  // namespace
}  // namespace inprocess_test
