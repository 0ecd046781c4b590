// The four analytics services. Each translates the game's parameter lists for its SDK; the SDKs
// are stand-ins that record what they get in the AnalyticsSink.
#pragma once

#include <string>

#include "platform/analytics/IAnalyticsService.h"

// Product analytics: typed parameters; started for a player after every successful login.
class AnalyticsServiceProduct : public IAnalyticsService {
 public:
  // Starts the SDK for a player: with the application key (nothing when empty), the user id,
  // SDK logging off and tracking on; the version is the build's, with "(N)" for a build number
  // above 0.
  static void Init(const std::string& userId, const std::string& key, const std::string& version, int buildNumber);
  void SendEvent(const std::string& eventName, const AnalyticsParams& data) override;
  void RealPayment(const std::string& transactionId, float inAppPrice, const std::string& inAppName,
                   const std::string& inAppCurrencyISOCode, const std::string& itemId) override;
};

// Mobile event analytics: the map as it is; revenue as a decimal amount with its currency.
class AnalyticsServiceMobileEvents : public IAnalyticsService {
 public:
  void SendEvent(const std::string& eventName, const AnalyticsParams& data) override;
  void RealPayment(const std::string& transactionId, float inAppPrice, const std::string& inAppName,
                   const std::string& inAppCurrencyISOCode, const std::string& itemId) override;
};

// Attribution: every value as text; a payment is the event "af_purchase".
class AnalyticsServiceAttribution : public IAnalyticsService {
 public:
  // Starts the SDK with the developer key (only MOBILE and AMAZON_ANDROID have one).
  explicit AnalyticsServiceAttribution(const std::string& developerKey);
  void SendEvent(const std::string& eventName, const AnalyticsParams& data) override;
  void RealPayment(const std::string& transactionId, float inAppPrice, const std::string& inAppName,
                   const std::string& inAppCurrencyISOCode, const std::string& itemId) override;
};

// Event analytics that must confirm its dependencies first: events before a successful check
// are dropped; a failed check leaves it silent for the run with one error line.
class AnalyticsServiceEvents : public IAnalyticsService {
 public:
  // The stand-in SDK's answer to the dependency check ("available" or a failure status).
  static inline std::string dependencyStatus = "available";

  AnalyticsServiceEvents();
  bool servicesReady = false;
  void SendEvent(const std::string& eventName, const AnalyticsParams& data) override;
  void RealPayment(const std::string&, float, const std::string&, const std::string&, const std::string&) override {}
};
