/*
 * Collects the calls of all services in one process-wide list and, while logFile is set, appends
 * each record to that file as well. Record writes the line first, because it then moves the record
 * into the list.
 */
#include "platform/analytics/AnalyticsSink.h"

#include <fstream>

#include "engine/io/Json.h"
#include "engine/io/Log.h"

const AnalyticsField* AnalyticsRecord::Field(const std::string& fieldName) const {
  for (const AnalyticsField& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

AnalyticsSink& AnalyticsSink::Instance() {
  static AnalyticsSink sink;
  return sink;
}

void AnalyticsSink::Record(AnalyticsRecord record) {
  if (!logFile.empty()) {
    nlohmann::ordered_json line;
    line["service"] = record.service;
    line["call"] = record.call;
    line["name"] = record.name;
    nlohmann::ordered_json fields = nlohmann::ordered_json::array();
    // Each field becomes an array of three strings: name, kind, value.
    for (const AnalyticsField& f : record.fields) fields.push_back({f.name, f.kind, f.value});
    line["fields"] = std::move(fields);
    std::ofstream out(logFile, std::ios::app);
    // Text that is not UTF-8 is replaced rather than thrown on.
    if (out) out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    else {
      engine::Log("Analytics log cannot be written: " + logFile);
      // Clearing the path stops further attempts, so a failure is logged once.
      logFile.clear();
    }
  }
  // Dropping 1000 at a time spares shifting the whole vector on each call once it is full.
  if (records_.size() >= kMaxRecords) records_.erase(records_.begin(), records_.begin() + kMaxRecords / 10);
  records_.push_back(std::move(record));
}

std::vector<AnalyticsRecord> AnalyticsSink::Of(const std::string& service, const std::string& name) const {
  std::vector<AnalyticsRecord> out;
  for (const AnalyticsRecord& r : records_)
    if (r.service == service && (name.empty() || r.name == name)) out.push_back(r);
  return out;
}
