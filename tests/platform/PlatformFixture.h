// The in-process fixture with the platform stand-ins reset around each test: the ad network's
// and the store's scripted answers, the analytics services and records, the ad manager choice.
#pragma once

#include "platform/ads/AdNetworkStandIn.h"
#include "platform/ads/AdService.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/analytics/AnalyticsUtil.h"
#include "platform/store/StoreStandIn.h"
#include "tests/inprocess/InProcessFixture.h"

namespace platform_test {

class PlatformTest : public inprocess_test::InProcessTest {
 public:
  void SetUp() override {
    ResetStandIns();
    InProcessTest::SetUp();
  }
  void TearDown() override {
    InProcessTest::TearDown();
    ResetStandIns();
  }
  static void ResetStandIns() {
    AdService::Reset();
    AdNetworkStandIn::nextLoads.clear();
    AdNetworkStandIn::nextShows.clear();
    StoreStandIn::nextOutcomes.clear();
    StoreStandIn::nextConnectionError.clear();
    StoreStandIn::priceOverrides.clear();
    AnalyticsUtil::Reset();
    AnalyticsSink::Instance().Clear();
  }
  // Steps whole seconds of game time (60 frames each).
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace platform_test
