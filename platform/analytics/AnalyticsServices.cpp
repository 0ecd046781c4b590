/*
 * Translates one common parameter list into what each service's SDK expects and hands the result
 * to the sink through Put. The services differ mainly in the kind they give a value: product and
 * events use Typed, mobile events index a table of their own, and attribution turns everything
 * into text. Numbers pass through AnalyticsValueText, apart from the attribution revenue, which
 * Fixed2 formats.
 */
#include "platform/analytics/AnalyticsServices.h"

#include <charconv>

#include "engine/io/Log.h"
#include "platform/analytics/AnalyticsSink.h"

// Gives the shortest text that reads back as the same float, whatever the locale: 0.1f becomes
// "0.1" and 5.0f becomes "5". std::to_chars writes no terminator, so the string is cut at r.ptr.
std::string AnalyticsValueText(const AnalyticsValue& value) {
  struct Visitor {
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(float v) const {
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, v);
      return std::string(buf, r.ptr);
    }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

namespace {

// The kind a typed SDK gets: 64-bit integers as "long" (product) or "int" (events).
AnalyticsField Typed(const std::string& name, const AnalyticsValue& v, const char* longKind) {
  const char* kind = "text";
  // The cases are positions in the AnalyticsValue variant, so reordering its alternatives would
  // change the kinds. A float is labelled "double", but its text is still made from the float.
  switch (v.index()) {
    case 0: kind = "int"; break;
    case 1: kind = longKind; break;
    case 2: kind = "double"; break;
    default: break;
  }
  return {name, kind, AnalyticsValueText(v)};
}

AnalyticsField Text(const std::string& name, const std::string& value) { return {name, "text", value}; }

// Keeps two decimals in every case, so 5 becomes "5.00". The longest float needs 43 characters
// here (sign, 39 digits, point, two decimals), which fits the buffer.
std::string Fixed2(float value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
  return std::string(buf, r.ptr);
}

void Put(const char* service, const char* call, const std::string& name, std::vector<AnalyticsField> fields) {
  AnalyticsSink::Instance().Record({service, call, name, std::move(fields)});
}

}  // namespace

// ---- product ----

void AnalyticsServiceProduct::Init(const std::string& userId, const std::string& key, const std::string& version,
                                   int buildNumber) {
  if (key.empty()) return;
  std::string appVersion = version;
  // Version "1.4" with build 37 gives "1.4(37)"; with build 0 it stays "1.4".
  if (buildNumber > 0) appVersion += "(" + std::to_string(buildNumber) + ")";
  // The key is the application's public key; it is not written to the record.
  Put("product", "start", "activate",
      {Text("userId", userId), Text("logging", "off"), Text("tracking", "on"), Text("appVersion", appVersion)});
}

void AnalyticsServiceProduct::SendEvent(const std::string& eventName, const AnalyticsParams& data) {
  std::vector<AnalyticsField> fields;
  for (const auto& [k, v] : data) fields.push_back(Typed(k, v, "long"));
  Put("product", "event", eventName, std::move(fields));
}

// The price is sent in its shortest form, "5" for 5.0f, and the item id is left out.
void AnalyticsServiceProduct::RealPayment(const std::string& transactionId, float inAppPrice,
                                          const std::string& inAppName, const std::string& inAppCurrencyISOCode,
                                          const std::string&) {
  Put("product", "payment", "realCurrencyPayment",
      {Text("transactionId", transactionId), {"price", "double", AnalyticsValueText(inAppPrice)},
       Text("itemName", inAppName), Text("currency", inAppCurrencyISOCode)});
}

// ---- mobile events ----

void AnalyticsServiceMobileEvents::SendEvent(const std::string& eventName, const AnalyticsParams& data) {
  std::vector<AnalyticsField> fields;
  for (const auto& [k, v] : data) {
    // Holds one entry for each variant alternative, in variant order; a further alternative needs
    // an entry here, or the index runs past the end. Unlike in Typed, a float is "single".
    static const char* const kKinds[] = {"int", "long", "single", "text"};
    fields.push_back({k, kKinds[v.index()], AnalyticsValueText(v)});
  }
  Put("mobileEvents", "event", eventName, std::move(fields));
}

void AnalyticsServiceMobileEvents::RealPayment(const std::string&, float inAppPrice, const std::string&,
                                               const std::string& inAppCurrencyISOCode, const std::string&) {
  Put("mobileEvents", "payment", "revenue",
      {{"amount", "decimal", AnalyticsValueText(inAppPrice)}, Text("currency", inAppCurrencyISOCode)});
}

// ---- attribution ----

AnalyticsServiceAttribution::AnalyticsServiceAttribution(const std::string& developerKey) {
  // Records only whether a key was given, not the key.
  Put("attribution", "start", "init", {Text("hasDeveloperKey", developerKey.empty() ? "0" : "1"), Text("appId", "")});
}

void AnalyticsServiceAttribution::SendEvent(const std::string& eventName, const AnalyticsParams& data) {
  std::vector<AnalyticsField> fields;
  for (const auto& [k, v] : data) fields.push_back(Text(k, AnalyticsValueText(v)));
  Put("attribution", "event", eventName, std::move(fields));
}

void AnalyticsServiceAttribution::RealPayment(const std::string& transactionId, float inAppPrice,
                                              const std::string&, const std::string& inAppCurrencyISOCode,
                                              const std::string& itemId) {
  // Recorded with the call "event", not "payment", so a search of the sink by call finds it among
  // the events.
  Put("attribution", "event", "af_purchase",
      {Text("af_currency", inAppCurrencyISOCode), Text("af_revenue", Fixed2(inAppPrice)), Text("af_quantity", "1"),
       Text("af_content_id", itemId), Text("af_order_id", transactionId)});
}

// ---- events with a dependency check ----

AnalyticsServiceEvents::AnalyticsServiceEvents() {
  // The status is read once, here, so it has to be set before the service is constructed.
  if (dependencyStatus == "available") servicesReady = true;
  else engine::Log("Could not resolve all analytics dependencies: " + dependencyStatus);
}

void AnalyticsServiceEvents::SendEvent(const std::string& eventName, const AnalyticsParams& data) {
  if (!servicesReady) return;
  std::vector<AnalyticsField> fields;
  // 64-bit values are labelled "int" too, but their text keeps all digits.
  for (const auto& [k, v] : data) fields.push_back(Typed(k, v, "int"));
  Put("events", "event", eventName, std::move(fields));
}
