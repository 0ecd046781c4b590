// One analytics service: receives every game event as a parameter list in the order the event
// builds it, and revenue reports. The services translate the values for their SDKs.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A 32-bit integer, a 64-bit integer, a single-precision number or a text.
using AnalyticsValue = std::variant<int32_t, int64_t, float, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// The value as text: integers in decimal, numbers in the shortest form that reads back the same
// with a '.' whatever the locale.
std::string AnalyticsValueText(const AnalyticsValue& value);

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void SendEvent(const std::string& eventName, const AnalyticsParams& data) = 0;
  virtual void RealPayment(const std::string& transactionId, float inAppPrice, const std::string& inAppName,
                           const std::string& inAppCurrencyISOCode, const std::string& itemId) = 0;
};
