// A store that is busy, damaged or cut short: opening it names the problem in a bounded time,
// nothing committed is deleted, and a damaged save comes back from its last good copy or
// stops the start-up with what was lost; it never silently becomes a new player.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/io/Paths.h"
#include "localserver/LastGoodCopy.h"
#include "protocol/APIPaths.h"
#include "tests/inprocess/LocalServerFixture.h"

namespace inprocess_test {
namespace {

namespace fs = std::filesystem;

// Overwrites `count` bytes of the file at `offset` with a fixed pattern.
void Scribble(const fs::path& file, std::streamoff offset, size_t count) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offset);
  f << std::string(count, '\xA5');
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
};
// The header, the page that holds the table, and the file cut short.
const Damage kDamages[] = {
    {"damaged header", [](const fs::path& f) { Scribble(f, 0, 100); }},
    {"damaged page", [](const fs::path& f) { Scribble(f, 5 * 1024, 3 * 1024); }},
    {"truncated file", [](const fs::path& f) { fs::resize_file(f, 4096 + 100); }},
};

class DamagedStoreTest : public LocalServerTest {
 public:
  // A player at level 7 whose requests kept a last good copy; the store closed and damaged.
  void PlayToLevel7ThenDamage(const Damage& damage) {
    server.allowCheats = true;
    Ask<APILoginMessage>("login");
    Ask<APIMessage>("cheat_set_user_game_level", FormData{{"levelNumber", int64_t{7}}});
    // Enough beside the profile for the table to span several pages.
    ASSERT_TRUE(store.SetString("Filler", std::string(20000, 'f')));
    path = store.FilePath();
    copy = server.LastGoodCopyPath();
    ASSERT_TRUE(fs::exists(copy));
    store.Close();
    damage.apply(path);
  }
  fs::path path, copy;
};

}  // namespace

TEST_F(DamagedStoreTest, ADamagedSaveIsMovedAsideWholeAndItsLastGoodCopyRestored) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    PlayToLevel7ThenDamage(d);
    if (HasFatalFailure()) return;
    const auto damagedSize = fs::file_size(path);
    ASSERT_TRUE(store.Open(path.string()));
    ASSERT_FALSE(store.MovedAside().empty());
    EXPECT_EQ(fs::file_size(store.MovedAside()), damagedSize) << "kept whole";
    EXPECT_FALSE(store.HasKey(LocalServerImpl::kUserDataKey));
    std::string notice, problem;
    server.RecoverDamagedStore(notice, problem);
    EXPECT_TRUE(problem.empty()) << problem;
    EXPECT_NE(notice.find("The last good copy of the profile is restored"), std::string::npos) << notice;
    EXPECT_NE(notice.find(store.MovedAside()), std::string::npos) << notice;
    EXPECT_EQ(StoredProfile().GameLevel, 7);
    auto login = Ask<APILoginMessage>("login");
    UserData p;
    ASSERT_TRUE(login.ReadContent(p));
    EXPECT_EQ(p.GameLevel, 7);
    // Recovered once: a second call has nothing to do.
    server.RecoverDamagedStore(notice, problem);
    EXPECT_TRUE(notice.empty() && problem.empty());
  }
}

TEST_F(DamagedStoreTest, WithoutAGoodCopyTheProblemIsSaidAndNoNewPlayerIsStored) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    PlayToLevel7ThenDamage(d);
    if (HasFatalFailure()) return;
    fs::remove(copy);
    ASSERT_TRUE(store.Open(path.string()));
    std::string notice, problem;
    server.RecoverDamagedStore(notice, problem);
    EXPECT_TRUE(notice.empty());
    EXPECT_NE(problem.find("is damaged"), std::string::npos) << problem;
    EXPECT_NE(problem.find("kept as '" + store.MovedAside() + "'"), std::string::npos) << problem;
    EXPECT_NE(problem.find("no good copy of the profile can be restored"), std::string::npos) << problem;
    EXPECT_FALSE(store.HasKey(LocalServerImpl::kUserDataKey));
  }
}

TEST_F(DamagedStoreTest, AfterEachStoringRequestTheCopyIsTheStoredText) {
  server.allowCheats = true;
  Ask<APILoginMessage>("login");
  const std::string copy = server.LastGoodCopyPath();
  for (int level = 2; level <= 6; ++level) {
    Ask<APIMessage>("cheat_set_user_game_level", FormData{{"levelNumber", int64_t{level}}});
    EXPECT_EQ(LastGoodCopy::Read(copy), server.StoredText()) << level;
  }
  // A copy file removed or replaced behind the server's back is written again, not lost.
  fs::remove(copy);
  Ask<APIMessage>("cheat_set_user_game_level", FormData{{"levelNumber", int64_t{8}}});
  EXPECT_EQ(LastGoodCopy::Read(copy), server.StoredText());
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(copy, "not a copy", false));
  Ask<APIMessage>("cheat_set_user_game_level", FormData{{"levelNumber", int64_t{9}}});
  EXPECT_EQ(LastGoodCopy::Read(copy), server.StoredText());
}

TEST_F(DamagedStoreTest, ACopyKeptInTheEarlierPlainFormIsRestoredAndThenReplaced) {
  PlayToLevel7ThenDamage(kDamages[0]);
  if (HasFatalFailure()) return;
  const std::string old = copy.string() + ".json";
  std::optional<std::string> text = LastGoodCopy::Read(copy.string());
  ASSERT_TRUE(text);
  fs::remove(copy);
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(old, *text, false));
  ASSERT_TRUE(store.Open(path.string()));
  ASSERT_EQ(server.OldLastGoodCopyPath(), old);
  std::string notice, problem;
  server.RecoverDamagedStore(notice, problem);
  EXPECT_TRUE(problem.empty()) << problem;
  EXPECT_EQ(StoredProfile().GameLevel, 7);
  Ask<APIMessage>("cheat_set_user_game_level", FormData{{"levelNumber", int64_t{8}}});
  EXPECT_EQ(LastGoodCopy::Read(copy.string()), server.StoredText());
  EXPECT_FALSE(fs::exists(old));
}

TEST_F(DamagedStoreTest, AStoreAnotherConnectionHoldsIsRefusedInABoundedTimeAndLeftAsItIs) {
  Ask<APILoginMessage>("login");
  const std::string file = store.FilePath();
  const std::string before = server.StoredText();
  store.Close();
  engine::KeyValueStore other;
  ASSERT_TRUE(other.Open(file));
  engine::KeyValueStore::Transaction holding(other, engine::KeyValueStore::Transaction::Start::Immediate);
  ASSERT_TRUE(holding.Active());
  store.busyTimeoutMs = 100;
  store.openAttempts = 2;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(store.Open(file));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_NE(store.LastError().find("the key-value store '" + file + "' is in use by another program"),
            std::string::npos)
      << store.LastError();
  EXPECT_TRUE(store.MovedAside().empty());
  holding.Commit();
  other.Close();
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(server.StoredText(), before);
}

TEST_F(DamagedStoreTest, EachFailureOfTheStoreIsNamed) {
  EXPECT_EQ(engine::KeyValueStore::Problem(5), "is in use by another program");  // SQLITE_BUSY
  EXPECT_EQ(engine::KeyValueStore::Problem(8), "is read-only");                  // SQLITE_READONLY
  EXPECT_EQ(engine::KeyValueStore::Problem(11), "is damaged");                   // SQLITE_CORRUPT
  EXPECT_EQ(engine::KeyValueStore::Problem(26), "is damaged");                   // SQLITE_NOTADB
  EXPECT_EQ(engine::KeyValueStore::Problem(13), "is full (no space left on the disk)");  // SQLITE_FULL
  EXPECT_EQ(engine::KeyValueStore::Problem(10 | (3 << 8)), "cannot be read or written (an I/O error)");
}

}  // namespace inprocess_test

namespace inprocess_test {

// A write the store refuses mid-run is a failed request: the Repeat window with the reason,
// no answer delivered (so nothing is shown as given), and "Repeat" stores it once the store
// takes writes again.
TEST_F(DamagedStoreTest, ARefusedWriteIsAFailedRequestWithTheReasonAndRepeatStoresIt) {
  Ask<APILoginMessage>("login");
  const int coinsBefore = server.Load().Wallet->MoneyAmount;
  const std::string file = store.FilePath();
  store.Close();
  store.busyTimeoutMs = 50;
  OpenStore();
  engine::KeyValueStore other;
  ASSERT_TRUE(other.Open(file));
  std::optional<engine::KeyValueStore::Transaction> holding;
  holding.emplace(other, engine::KeyValueStore::Transaction::Start::Immediate);
  ASSERT_TRUE(holding->Active());

  int answers = 0;
  APIRewardMessage answer;
  net->Post<APIRewardMessage>(std::string(APIPaths::LEVEL_COMPLETE_REWARDED_VIDEO), FormData{{"level_reward", int64_t{100}}},
                              [&](const APIRewardMessage& a) {
                                ++answers;
                                answer = a;
                              });
  Step(3);
  EXPECT_EQ(answers, 0) << "a request that was not stored is not answered";
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(window.shown[0].button, "L:Repeat");
  EXPECT_NE(window.shown[0].message.find("the key-value store '" + file + "' is in use by another program"),
            std::string::npos)
      << window.shown[0].message;

  holding->Commit();
  holding.reset();
  other.Close();
  window.Press();
  StepUntilIdle([&] { return answers == 1; }, 600);
  ASSERT_EQ(answers, 1);
  EXPECT_EQ(answer.Code, 200);
  EXPECT_EQ(server.Load().Wallet->MoneyAmount, coinsBefore + 20);
  EXPECT_TRUE(store.LastWriteError().empty());
}

}  // namespace inprocess_test
