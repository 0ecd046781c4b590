// Stand-in of the analytics SDKs: every call a service makes of its SDK is recorded here, with
// its fields as the SDK would get them (each field's kind and value as text). Developer builds
// also append each record as one JSON line to "analytics.log" in the persistent data folder.
// Tests read `records` to check what each service sent.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct AnalyticsField {
  std::string name;
  // "int", "long", "double" or "text": the parameter kind the SDK got.
  std::string kind;
  std::string value;
  bool operator==(const AnalyticsField&) const = default;
};

struct AnalyticsRecord {
  std::string service;  // "product", "mobileEvents", "attribution", "events"
  std::string call;     // "start", "event", "payment"
  std::string name;     // the event name (start and payment: the SDK call's name)
  std::vector<AnalyticsField> fields;

  // The field of that name, nullptr when absent.
  const AnalyticsField* Field(const std::string& fieldName) const;
};

class AnalyticsSink {
 public:
  // The most records kept in memory; older ones are dropped first.
  static constexpr size_t kMaxRecords = 10000;

  static AnalyticsSink& Instance();

  void Record(AnalyticsRecord record);
  const std::vector<AnalyticsRecord>& records() const { return records_; }
  // Records of one service (and one event name when given), in order.
  std::vector<AnalyticsRecord> Of(const std::string& service, const std::string& name = {}) const;
  void Clear() { records_.clear(); }

  // Where developer builds write; empty: not written. Set by AnalyticsUtil::Init.
  std::string logFile;

 private:
  std::vector<AnalyticsRecord> records_;
};
