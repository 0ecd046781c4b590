// The in-process server's costs: one "level_complete" round trip with its durable write, and
// reading and writing a full profile as JSON.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "protocol/APIMessages.h"
#include "client/DataStorage.h"
#include "client/IBuildConfiguration.h"
#include "localserver/LastGoodCopy.h"
#include "localserver/LocalServerImpl.h"
#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "shell/AppContext.h"
#include "protocol/XMLUtil.h"
#include "tests/support/WalFrames.h"

namespace {

void LoadShippedConfiguration() {
  for (const char* name : {"eventsData", "moneyEventsData", "eventsBotsData", "movesData", "seasonPassData",
                           "buildingsPriceData", "dailyBonusData", "bankData", "chestsData", "fortuneWheelRewardsData",
                           "offersData", "specialOffersData", "maxMetaLevel"}) {
    std::optional<std::string> text = engine::Paths::ReadTextFile(DataStorage::AppDataXmlPath(name));
    if (!text) throw std::runtime_error(std::string("missing configuration file ") + name);
    XMLUtil::AddToCache(name, *text);
  }
}

// A folder of its own under the system temp folder, removed at the end.
struct Folder {
  std::string path;
  Folder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "server_bench_XXXXXX").string();
    path = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// The shipped configuration and a store in a fresh folder, as each server benchmark starts.
struct BenchStore {
  Folder folder;
  engine::KeyValueStore store;
  bool Open(benchmark::State& state) {
    LoadShippedConfiguration();
    if (store.Open(folder.path + "/prefs.sqlite")) return true;
    state.SkipWithError("store not opened");
    return false;
  }
};

// A player some weeks in: events with opponents, money events, a season pass, chest levels,
// offers and payments.
UserData FullProfile(LocalServerImpl& server) {
  server.allowCheats = true;
  server.Handle("login", {});
  server.Handle("cheat_set_user_game_level", FormData{{"levelNumber", int64_t{30}}});
  server.Handle("login", {});
  for (const char* id : {"WildWest", "KnightsTournament", "FasterThenRocket", "ShootingRange"})
    server.Handle("event_activation", FormData{{"eventId", id}});
  server.Handle("cheat_start_season_pass", FormData{{"duration", 0.0}});
  server.Handle("start_offer_new", FormData{{"offer_id", "GoldPack1"}});
  server.Handle("start_offer_new", FormData{{"offer_id", "StartPack"}});
  for (int i = 0; i < 12; ++i) server.Handle("androidpay", FormData{{"itemId", "moneypack1"}});
  for (int i = 0; i < 5; ++i)
    server.Handle("level_complete", FormData{{"event_entities", R"({"LevelComplete":1,"ColorChipRed":20})"}});
  return server.Load();
}

// The average of the store pages each commit wrote (frames of the write-ahead log).
benchmark::Counter PerCommit(uint64_t frames) {
  return benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

// The requests of one benchmark iteration, sent through the client in server mode None; each
// answer read back by the client, the pages of each commit counted.
struct Requests {
  NetworkHelper* net;
  test_support::WalFrames& wal;
  LocalServerImpl& server;
  uint64_t frames = 0;
  int sent = 0;
  int answered = 0;
  template <class Message>
  void Post(const char* endpoint, const FormData& fields) {
    ++sent;
    net->Post<Message>(endpoint, fields, [&](const Message& a) {
      answered += a.Code == 200;
      benchmark::DoNotOptimize(a);
    });
    frames += wal.Take();
  }
};

// Runs `iteration(requests)` on the full player, whose profile goes back to the start every 50
// iterations (the player stays some weeks in), under `build` when given. `wal_frames`: the
// pages each request's commit wrote.
template <class Iteration>
void RunRequests(benchmark::State& state, IBuildConfiguration* build, Iteration iteration) {
  BenchStore bench;
  if (!bench.Open(state)) return;
  engine::KeyValueStore& store = bench.store;
  LocalServerImpl server(store);
  const UserData start = FullProfile(server);
  if (build) ServerServices::build = build;
  engine::Engine engine;
  engine::SceneManager::CreateScene("Bench");
  ServerServices::emulator = &server;
  test_support::WalFrames wal(store.FilePath());
  Requests requests{NetworkHelper::Create(), wal, server};
  int n = 0;
  for (auto _ : state) {
    if (++n % 50 == 0) {
      state.PauseTiming();
      server.Save(start);
      wal.Take();
      state.ResumeTiming();
    }
    iteration(requests);
  }
  if (requests.answered != requests.sent) state.SkipWithError("a request was not answered with 200");
  if (!wal.Ok()) state.SkipWithError("the store's log is not readable");
  state.counters["profile_bytes"] = static_cast<double>(server.StoredText().size());
  state.counters["wal_frames"] = requests.sent ? static_cast<double>(requests.frames) / requests.sent : 0.0;
  ServerServices::build = nullptr;
  AppContext::Reset();
}

const FormData kLevelCompleteFields{{"event_entities", R"({"LevelComplete":1,"ColorChipRed":12})"}};

// One request of the running game: the client's Post in server mode None, the handler with
// its rules and its durable write, and the answer read back by the client.
void BM_LevelComplete(benchmark::State& state) {
  RunRequests(state, nullptr,
              [](Requests& r) { r.Post<APILevelCompleteMessage>("level_complete", kLevelCompleteFields); });
}
BENCHMARK(BM_LevelComplete)->Unit(benchmark::kMicrosecond);

// A level played in a release build, where the start takes a life and the end gives it back:
// "level_start" then "level_complete", each with its durable write.
void BM_LevelPlayRelease(benchmark::State& state) {
  FixedBuildConfiguration release;
  release.buildMode = BuildMode::RELEASE;
  RunRequests(state, &release, [](Requests& r) {
    r.Post<APIStartLevelMessage>("level_start", FormData{});
    r.Post<APILevelCompleteMessage>("level_complete", kLevelCompleteFields);
  });
}
BENCHMARK(BM_LevelPlayRelease)->Unit(benchmark::kMicrosecond);

// The stored profile's text of the full player committed to the store in one transaction,
// with a changed byte each time at each of `perMille` (thousandths of the text's size);
// `wal_frames`: the pages each commit wrote.
void CommitChanged(benchmark::State& state, std::initializer_list<size_t> perMille) {
  BenchStore bench;
  if (!bench.Open(state)) return;
  engine::KeyValueStore& store = bench.store;
  LocalServerImpl server(store);
  std::string text = Converter::Write(FullProfile(server));
  int n = 0;
  test_support::WalFrames wal(store.FilePath());
  uint64_t frames = 0;
  for (auto _ : state) {
    ++n;
    for (size_t at : perMille) text[text.size() * at / 1000] = static_cast<char>('0' + n % 10);
    engine::KeyValueStore::Transaction tx(store);
    if (!store.SetString("UserDataJSON", text) || !tx.Commit()) state.SkipWithError("not committed");
    frames += wal.Take();
  }
  if (!wal.Ok()) state.SkipWithError("the store's log is not readable");
  state.counters["profile_bytes"] = static_cast<double>(text.size());
  state.counters["wal_frames"] = PerCommit(frames);
}

// The durable write alone: the stored profile's text of the same player committed to the same
// store in one transaction, as "level_complete" does, without the JSON and the rules.
void BM_BareCommit(benchmark::State& state) { CommitChanged(state, {500}); }
BENCHMARK(BM_BareCommit)->Unit(benchmark::kMicrosecond);

// The last good copy of the full player's profile, as each storing request keeps it: the
// stored text, one byte changed each time, into the copy file beside the store.
void BM_LastGoodCopy(benchmark::State& state) {
  BenchStore bench;
  if (!bench.Open(state)) return;
  LocalServerImpl server(bench.store);
  std::string text = Converter::Write(FullProfile(server));
  const std::string path = bench.folder.path + "/copy";
  LastGoodCopy copy;
  int n = 0;
  for (auto _ : state) {
    text[text.size() / 2] = static_cast<char>('0' + ++n % 10);
    if (!copy.Write(path, text)) state.SkipWithError("not written");
  }
  state.counters["profile_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LastGoodCopy)->Unit(benchmark::kMicrosecond);

// The durable write of a request that changes the profile in three places of its text, as a
// "level_complete" does (the wallet, the event list, the chest levels): one changed byte in
// each of the three pages the stored value spans.
void BM_ThreePageCommit(benchmark::State& state) { CommitChanged(state, {25, 333, 750}); }
BENCHMARK(BM_ThreePageCommit)->Unit(benchmark::kMicrosecond);

// The middle of `times` (sorted in place); 0 when empty.
double Median(std::vector<double>& times) {
  if (times.empty()) return 0.0;
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
  return times[times.size() / 2];
}

// One "level_complete" as in BM_LevelComplete, then a bare commit of the very text it stored to
// a store of its own, in turns, each timed alone: the two take the same minutes of the disk and
// write the same pages (but for the first commit and those after the profile goes back to the
// start, which the medians pass over). `ratio`: the median request over the median commit.
void BM_LevelCompleteOverBareCommit(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
  BenchStore bare;
  if (!bare.Open(state)) return;
  std::vector<double> request, commit;
  bool committed = true;
  RunRequests(state, nullptr, [&](Requests& r) {
    const Clock::time_point t0 = Clock::now();
    r.Post<APILevelCompleteMessage>("level_complete", kLevelCompleteFields);
    const Clock::time_point t1 = Clock::now();
    const std::string text = r.server.StoredText();
    const Clock::time_point t2 = Clock::now();
    {
      engine::KeyValueStore::Transaction tx(bare.store);
      committed &= bare.store.SetString("UserDataJSON", text) && tx.Commit();
    }
    request.push_back(micros(t1 - t0));
    commit.push_back(micros(Clock::now() - t2));
  });
  if (!committed) state.SkipWithError("a bare commit failed");
  const double requestUs = Median(request), commitUs = Median(commit);
  state.counters["level_complete_us"] = requestUs;
  state.counters["bare_commit_us"] = commitUs;
  state.counters["ratio"] = commitUs > 0 ? requestUs / commitUs : 0.0;
}
BENCHMARK(BM_LevelCompleteOverBareCommit)->Unit(benchmark::kMicrosecond);

// The stored profile read and written again, as every request does.
void BM_ProfileJson(benchmark::State& state) {
  BenchStore bench;
  if (!bench.Open(state)) return;
  engine::KeyValueStore& store = bench.store;
  LocalServerImpl server(store);
  const std::string text = Converter::Write(FullProfile(server));
  for (auto _ : state) {
    UserData profile;
    if (!Converter::Read(text, profile)) state.SkipWithError("profile not read");
    std::string again = Converter::Write(profile);
    benchmark::DoNotOptimize(again);
  }
  state.counters["profile_bytes"] = static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ProfileJson)->Unit(benchmark::kMicrosecond);

// 24 different profiles of the full player (wallet, levels, names, payments, every event's
// opponents changed), each read and written in turn: no text repeats until the other 23 went.
void BM_ProfileJsonVaried(benchmark::State& state) {
  BenchStore bench;
  if (!bench.Open(state)) return;
  LocalServerImpl server(bench.store);
  const UserData start = FullProfile(server);
  constexpr int kProfiles = 24;
  std::vector<std::string> texts;
  for (int i = 0; i < kProfiles; ++i) {
    UserData p = start;
    p.UserName = "Player " + std::to_string(i * 7919);
    p.GameLevel += i;
    p.MetaLevel += i % 5;
    p.Wallet->MoneyAmount += i * 37;
    p.Wallet->CrystalsAmount = i * 3;
    if (p.PaymentsData) {
      p.PaymentsData->resize(p.PaymentsData->size() - static_cast<size_t>(i % 4));
      for (UserPaymentData& pay : *p.PaymentsData) {
        pay.PaymentTime += i * 1000 + pay.Id;
        pay.PaymentAmount += static_cast<float>(i) * 0.25f;
        pay.OrderId += "-" + std::to_string(i);
      }
    }
    std::vector<UserEventData> events = p.GetUserEvents();
    for (UserEventData& e : events) {
      e.ActiveEventCounter += i;
      e.EndTime += i * 60;
      if (e.EventOpponentsData)
        for (UserEventOpponentData& o : *e.EventOpponentsData) {
          o.Counter += i * 3 + o.UserId;
          o.BotLastUpdateTime += i;
        }
    }
    p.SetUserEvents(std::move(events));
    texts.push_back(Converter::Write(p));
  }
  size_t bytes = 0;
  int n = 0;
  for (auto _ : state) {
    const std::string& text = texts[static_cast<size_t>(n++ % kProfiles)];
    UserData profile;
    if (!Converter::Read(text, profile)) state.SkipWithError("profile not read");
    std::string again = Converter::Write(profile);
    benchmark::DoNotOptimize(again);
    bytes += text.size();
  }
  state.counters["profile_bytes"] = static_cast<double>(texts.front().size());
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ProfileJsonVaried)->Unit(benchmark::kMicrosecond);

// The two halves of BM_ProfileJson.
void BM_ProfileRead(benchmark::State& state) {
  BenchStore bench;
  if (!bench.Open(state)) return;
  LocalServerImpl server(bench.store);
  const std::string text = Converter::Write(FullProfile(server));
  for (auto _ : state) {
    UserData profile;
    if (!Converter::Read(text, profile)) state.SkipWithError("profile not read");
    benchmark::DoNotOptimize(profile);
  }
}
BENCHMARK(BM_ProfileRead)->Unit(benchmark::kMicrosecond);

void BM_ProfileWrite(benchmark::State& state) {
  BenchStore bench;
  if (!bench.Open(state)) return;
  LocalServerImpl server(bench.store);
  const UserData profile = FullProfile(server);
  for (auto _ : state) {
    std::string text = Converter::Write(profile);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ProfileWrite)->Unit(benchmark::kMicrosecond);

// The same through a JSON document tree (an answer's Content is kept as one), for comparison.
void BM_ProfileJsonTree(benchmark::State& state) {
  BenchStore bench;
  if (!bench.Open(state)) return;
  engine::KeyValueStore& store = bench.store;
  LocalServerImpl server(store);
  const std::string text = Converter::Write(FullProfile(server));
  for (auto _ : state) {
    Json tree;
    UserData profile;
    if (!Converter::Parse(text, tree) || !Converter::ReadParsed(tree, profile)) state.SkipWithError("profile not read");
    std::string again = Converter::Dump(Converter::ToJson(profile));
    benchmark::DoNotOptimize(again);
  }
  state.counters["profile_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ProfileJsonTree)->Unit(benchmark::kMicrosecond);

}  // namespace
