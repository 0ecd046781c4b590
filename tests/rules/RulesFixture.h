// Shared set-up of the rule tests: a hand-set wall clock, a seeded random source, UTC times by
// calendar date, and configuration files installed into the run-wide XML cache.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "protocol/Converter.h"
#include "client/DataLoaders.h"
#include "rules/OffersUtil.h"
#include "rules/TimeUtil.h"
#include "protocol/UserData.h"
#include "protocol/XMLUtil.h"

namespace rules_test {

constexpr int64_t kMinute = 60000;
constexpr int64_t kHour = 3600000;
constexpr int64_t kDay = 86400000;

inline int64_t Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  DateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.utc = true;
  return TimeUtil::TimeToMilliseconds(t);
}

// Puts configuration texts into the cache and drops every parsed record kept from earlier.
inline void ForgetKeptRecords() {
  ForgetParsedConfiguration();
}

inline void InstallXml(const std::string& fileName, std::string text) {
  XMLUtil::AddToCache(fileName, std::move(text));
  ForgetKeptRecords();
}

// A random source that answers scripted values (each taken modulo the drawn range), then
// zeros.
class ScriptedRandom final : public engine::IRandomSource {
 public:
  std::deque<uint64_t> values;
  uint64_t Next() override {
    if (values.empty()) return 0;
    uint64_t v = values.front();
    values.pop_front();
    return v;
  }
};

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WallClock::Set(&clock_);
    engine::Random::SetSource(nullptr);
    engine::Random::Seed(20240304);
    XMLUtil::xmlCache.clear();
    ForgetKeptRecords();
  }
  void TearDown() override {
    engine::WallClock::Set(nullptr);
    engine::Random::SetSource(nullptr);
    XMLUtil::xmlCache.clear();
    ForgetKeptRecords();
  }

  void SetNow(int64_t ms) { clock_.SetNowMs(ms); }
  void Advance(int64_t ms) { clock_.AdvanceMs(ms); }
  int64_t Now() const { return clock_.NowMs(); }
  // Answers the scripted values to the next draws.
  void Script(std::initializer_list<uint64_t> values) { Script(std::vector<uint64_t>(values)); }
  void Script(const std::vector<uint64_t>& values) {
    scripted_.values.assign(values.begin(), values.end());
    engine::Random::SetSource(&scripted_);
  }

  static std::string Json(const UserData& user) { return Converter::Write(user); }

 private:
  engine::ManualWallClock clock_{0};
  ScriptedRandom scripted_;
};

}  // namespace rules_test
