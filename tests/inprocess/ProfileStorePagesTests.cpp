// How much of the store a frequent request rewrites. The stored profile (about 9 KB) spans a
// leaf page and an overflow chain; a commit that keeps the text's length writes only the pages
// whose bytes changed, and the chain ends with the text's end, so the text's last 3,500 bytes are
// always one page.
#include <gtest/gtest.h>

#include <string>

#include "tests/inprocess/LocalServerFixture.h"
#include "tests/support/WalFrames.h"

namespace inprocess_test {
namespace {

class ProfileStorePagesTest : public LocalServerTest {
 public:
  // A player some weeks in: events with opponents, a season pass, an offer, payments.
  void MakeFullProfile() {
    server.allowCheats = true;
    Ask<APILoginMessage>("login");
    Ask<APIMessage>("cheat_set_user_game_level", FormData{{"levelNumber", int64_t{30}}});
    Ask<APILoginMessage>("login");
    for (const char* id : {"WildWest", "KnightsTournament", "FasterThenRocket", "ShootingRange"})
      Ask<APIEventActivateMessage>("event_activation", FormData{{"eventId", id}});
    Ask<APIMessage>("cheat_start_season_pass", FormData{{"duration", 0.0}});
    Ask<APIOffersUpdateMessage>("start_offer_new", FormData{{"offer_id", "GoldPack1"}});
    for (int i = 0; i < 6; ++i) Ask<APIPurchaseMessage>("androidpay", FormData{{"itemId", "moneypack1"}});
    for (int i = 0; i < 3; ++i)
      Ask<APILevelCompleteMessage>("level_complete", FormData{{"event_entities", R"({"LevelComplete":1})"}});
  }
};

TEST_F(ProfileStorePagesTest, FrequentRequestsRewriteOnlyTheTextsTailInOnePage) {
  MakeFullProfile();
  ASSERT_GT(server.StoredText().size(), 7000u);
  test_support::WalFrames wal(store.FilePath());
  ASSERT_TRUE(wal.Ok());
  struct Case {
    const char* endpoint;
    FormData fields;
  } cases[] = {
      {"buy_booster", FormData{{"booster", int64_t{0}}}},
      {"use_booster", FormData{{"used_booster", int64_t{1}}}},
      {"level_start", FormData{{"startBonuses1", true}}},
      {"level_complete", FormData{}},
  };
  for (const Case& c : cases) {
    int sameLength = 0;
    for (int i = 0; i < 4; ++i) {
      const std::string before = server.StoredText();
      wal.Take();
      ASSERT_TRUE(server.Handle(c.endpoint, c.fields)) << c.endpoint;
      const uint32_t frames = wal.Take();
      const std::string after = server.StoredText();
      size_t first = 0;
      while (first < before.size() && first < after.size() && before[first] == after[first]) ++first;
      if (after.size() != before.size() || after == before) continue;
      ++sameLength;
      EXPECT_GE(first + 3500, after.size()) << c.endpoint << ": changed at " << first << " of " << after.size();
      EXPECT_EQ(frames, 1u) << c.endpoint;
    }
    EXPECT_GT(sameLength, 0) << c.endpoint << " changed nothing, or the length each time";
  }
}

// In a release build a level's start takes a life and its end gives it back, so the text's length
// swings by the digits of the next life's time: each commit stores the profile's text alone, and
// one that keeps the length rewrites only the pages that changed.
TEST_F(ProfileStorePagesTest, ALevelPlayedInAReleaseBuildStoresTheTextAlone) {
  MakeFullProfile();
  build.buildMode = BuildMode::RELEASE;
  test_support::WalFrames wal(store.FilePath());
  ASSERT_TRUE(wal.Ok());
  for (int i = 0; i < 8; ++i) {
    for (const char* endpoint : {"level_start", "level_complete"}) {
      const size_t before = server.StoredText().size();
      wal.Take();
      ASSERT_TRUE(server.Handle(endpoint, {})) << endpoint;
      const uint32_t frames = wal.Take();
      const std::string stored = server.StoredText();
      EXPECT_EQ(stored, Converter::Write(server.Load())) << endpoint << " " << i;
      if (stored.size() == before) {
        EXPECT_LE(frames, 3u) << endpoint << " " << i;
      }
    }
  }
}

}  // namespace
}  // namespace inprocess_test
