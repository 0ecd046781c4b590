// The stored profile survives a process killed at any moment: a child process answers
// "level_complete" in a loop and reports each answer it was handed; it is killed with SIGKILL
// at random moments, 100 times over the same store. After every kill the profile must read,
// hold every change whose answer was handed back, and no unreadable text may have been kept.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "protocol/APIMessages.h"
#include "client/DataStorage.h"
#include "localserver/LastGoodCopy.h"
#include "localserver/LocalServerImpl.h"
#include "protocol/XMLUtil.h"
#include "tests/io/TempDir.h"

extern char** environ;

namespace {

constexpr const char* kDirVar = "INPROCESS_CRASH_DIR";
constexpr const char* kFdVar = "INPROCESS_CRASH_FD";

void LoadShippedConfiguration() {
  for (const char* name : {"eventsData", "moneyEventsData", "eventsBotsData", "movesData", "seasonPassData",
                           "buildingsPriceData", "dailyBonusData", "bankData", "chestsData", "fortuneWheelRewardsData",
                           "offersData", "specialOffersData", "maxMetaLevel"}) {
    std::optional<std::string> text = engine::Paths::ReadTextFile(DataStorage::AppDataXmlPath(name));
    ASSERT_TRUE(text) << name;
    XMLUtil::AddToCache(name, *text);
  }
}

// The child: answers until it is killed, writing after every answer it was handed the whole
// profile stored for it (one line of JSON).
TEST(CrashChild, AnswersUntilKilled) {
  const char* dir = std::getenv(kDirVar);
  const char* fd = std::getenv(kFdVar);
  if (!dir || !fd) GTEST_SKIP() << "runs only as the crash test's child process";
  const int out = std::atoi(fd);
  LoadShippedConfiguration();
  engine::KeyValueStore store;
  ASSERT_TRUE(store.Open(std::string(dir) + "/prefs.sqlite"));
  LocalServerImpl server(store);
  for (;;) {
    std::optional<std::string> text = server.Handle("level_complete", FormData{{"event_entities", R"({"LevelComplete":1})"}});
    APILevelCompleteMessage answer;
    if (!text || !Converter::Read(*text, answer) || answer.Code != 200 || !answer.Wallet) std::_Exit(3);
    const std::string line = server.StoredText() + "\n";
    if (::write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::_Exit(4);
  }
}

struct Child {
  pid_t pid = -1;
  int readFd = -1;
};

Child Spawn(const std::string& dir) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kDirVar) + "=" + dir);
  env.push_back(std::string(kFdVar) + "=" + std::to_string(fds[1]));
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string exe = "/proc/self/exe";
  std::string filter = "--gtest_filter=CrashChild.AnswersUntilKilled";
  char* argv[] = {exe.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Child c;
  EXPECT_EQ(posix_spawn(&c.pid, exe.c_str(), &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  c.readFd = fds[0];
  return c;
}

// Reads whole lines; returns the last one seen, or `last` when none.
std::string Drain(int fd, std::string& partial, std::string last, long long& lines) {
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    partial.append(buf, static_cast<size_t>(n));
  }
  size_t pos;
  while ((pos = partial.find('\n')) != std::string::npos) {
    last = partial.substr(0, pos);
    partial.erase(0, pos + 1);
    ++lines;
  }
  return last;
}

// The stored profile's text, "" before there is one. Fails the test when it does not read.
std::string StoredProfile(const std::string& path, int run) {
  engine::KeyValueStore store;
  EXPECT_TRUE(store.Open(path));
  LocalServerImpl server(store);
  EXPECT_TRUE(server.BackupKeys().empty()) << "run " << run << ": an unreadable profile was found";
  if (!store.HasKey("UserDataJSON")) return {};
  UserData profile;
  std::string error;
  EXPECT_TRUE(Converter::Read(server.StoredText(), profile, &error)) << "run " << run << ": " << error;
  return server.StoredText();
}

// The coins of a profile text; -1 for none.
long long Coins(const std::string& text) {
  UserData profile;
  if (text.empty() || !Converter::Read(text, profile)) return -1;
  return profile.Wallet ? profile.Wallet->MoneyAmount : -2;
}

TEST(CrashSafetyTest, KilledAtRandomMomentsTheProfileKeepsEveryAnsweredChange) {
  if (std::getenv(kDirVar)) GTEST_SKIP();
  TempDir folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = folder / "prefs.sqlite";
  std::mt19937 random(20240306);
  // One kill in five lands anywhere in the child's start; the others while it writes, some
  // time after its first answer.
  std::uniform_int_distribution<int> startUs(0, 40000);
  std::uniform_int_distribution<int> writingUs(0, 15000);
  std::bernoulli_distribution early(0.2);

  constexpr int kKills = 100;
  std::string acknowledged;  // the profile stored for the last answer handed back, over all runs
  long long answers = 0, maxPerRun = 0, killsDuringStart = 0, storedAhead = 0, copiesBehind = 0;
  for (int run = 0; run < kKills; ++run) {
    const std::string before = StoredProfile(path, run);
    Child child = Spawn(folder.Path());
    ASSERT_GT(child.pid, 0);
    std::string partial;
    long long lines = 0;
    auto now = [] { return std::chrono::steady_clock::now(); };
    auto killAt = now() + std::chrono::microseconds(startUs(random));
    if (!early(random)) {
      const auto giveUp = now() + std::chrono::seconds(5);
      while (lines == 0 && now() < giveUp) {
        acknowledged = Drain(child.readFd, partial, acknowledged, lines);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
      killAt = now() + std::chrono::microseconds(writingUs(random));
    }
    while (now() < killAt) {
      acknowledged = Drain(child.readFd, partial, acknowledged, lines);
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": the child ended by itself, status " << status;
    acknowledged = Drain(child.readFd, partial, acknowledged, lines);
    ::close(child.readFd);
    answers += lines;
    maxPerRun = std::max(maxPerRun, lines);
    if (lines == 0) ++killsDuringStart;

    const std::string after = StoredProfile(path, run);
    if (HasFailure()) return;
    // The last good copy is the stored profile, or the one before it when the kill came
    // between the store's commit and the copy, or in the middle of writing the copy.
    if (!after.empty()) {
      const std::optional<std::string> copy = LastGoodCopy::Read(path + ".profile-last-good");
      ASSERT_TRUE(copy) << "run " << run << ": no last good copy reads";
      ASSERT_TRUE(*copy == after || *copy == acknowledged) << "run " << run << ": the copy is older than the last answer";
      copiesBehind += *copy != after;
    }
    if (after == acknowledged) continue;
    // Otherwise a change was stored whose answer the child did not get to hand back (in this
    // run, or in an earlier one when this run answered nothing): the profile is ahead of the
    // last answered one, never behind it or beside it.
    ASSERT_TRUE(after != before || lines == 0) << "run " << run << ": the stored profile is not the last answered one";
    ASSERT_GT(Coins(after), Coins(acknowledged)) << "run " << run << ": an answered change is missing";
    if (after != before) ++storedAhead;
  }
  std::printf(
      "[ crash    ] %d kills: %lld answers handed back (at most %lld in one run); %lld kills before the run's first "
      "answer; %lld kills fell between a stored write and its answer; the profile read after every kill and held "
      "every answered change; %lld kills left the last good copy one profile behind\n",
      kKills, answers, maxPerRun, killsDuringStart, storedAhead, copiesBehind);
  RecordProperty("answers", static_cast<int>(answers));
  RecordProperty("stored_before_answer", static_cast<int>(storedAhead));
}

}  // namespace
