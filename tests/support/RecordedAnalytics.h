// The analytics stand-ins of a PC release build, recording into the sink for the life of the
// object; the fixture's own seams (fakes) stay installed.
#pragma once

#include <string>
#include <vector>

#include "client/GameFlowServices.h"
#include "client/IBuildConfiguration.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/analytics/AnalyticsUtil.h"
#include "shell/ShellServices.h"

class RecordedAnalytics {
 public:
  RecordedAnalytics() : flow_(GameFlowServices::analytics), shell_(ShellServices::analytics) {
    AnalyticsUtil::Reset();
    FixedBuildConfiguration build;
    build.buildMode = BuildMode::RELEASE;
    AnalyticsUtil::Init(build);
    GameFlowServices::analytics = flow_;
    ShellServices::analytics = shell_;
    AnalyticsSink::Instance().Clear();
  }
  ~RecordedAnalytics() {
    AnalyticsUtil::Reset();
    AnalyticsSink::Instance().Clear();
    GameFlowServices::analytics = flow_;
    ShellServices::analytics = shell_;
  }
  RecordedAnalytics(const RecordedAnalytics&) = delete;
  RecordedAnalytics& operator=(const RecordedAnalytics&) = delete;

  // The events of that name the product service got, in order.
  static std::vector<AnalyticsRecord> Of(const std::string& name) { return AnalyticsSink::Instance().Of("product", name); }
  // One field's value as text, empty when absent.
  static std::string Field(const AnalyticsRecord& r, const std::string& name) {
    const AnalyticsField* f = r.Field(name);
    return f ? f->value : std::string();
  }

 private:
  decltype(GameFlowServices::analytics) flow_;
  decltype(ShellServices::analytics) shell_;
};
