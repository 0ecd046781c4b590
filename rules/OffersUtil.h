// Offer rules: completing expired offers, and working out which configured offers are ready
// to start and which wait for a trigger; the offer tests the conditions ask.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/OffersData.h"
#include "protocol/UserData.h"

class OffersUtil {
 public:
  struct OffersLists {
    std::vector<Offer> readyToStart;
    std::vector<Offer> pending;
  };

  // Ends expired or fully bought offers, then answers the eligible offers not already active,
  // split into those that start at once and those that wait for a trigger (file order).
  static OffersLists UpdateOffersData(const OffersData& offersData, UserData& userData);
  static void CompleteExpiredOffers(UserData& userData);
  // The eligible offers point into `offersData`.
  static void FindEligibleOffers(const OffersData& offersData, const UserData& userData,
                                 std::vector<const Offer*>& eligibleOffers);
  static void RemoveIntersectingOffers(const UserData& userData, std::vector<const Offer*>& eligibleOffers);
  static OffersLists SortByPurpose(const std::vector<const Offer*>& eligibleOffers);
  static bool OfferConditionsChecker(const UserData& userData, const Conditions& conditions,
                                     const std::string& offerOfferID);

  static const Offer* GetOfferData(const OffersData& offersData, std::string_view offerId);
  // (offer id, pack index) of the product; the last offer in the file wins; ("", 0) for none.
  static std::pair<std::string, int> GetOfferSlotByProductID(const OffersData& offersData, std::string_view productID);

  // Gives a started offer one purchase slot per pack (at least one), once.
  static void CreateSlots(UserOffer& userOffer, int slotsCount);
  // No slot left to buy (an offer without slots counts as all bought).
  static bool IsAllSlotsWasBought(const std::vector<int>& slots);
  static bool IsAnySlotsWasBought(const std::vector<int>& slots);

  // The offer tests: group, then offer id, then type name are tried (a group of 0 and an empty
  // id or type are skipped); among matches the latest start counts. A time of 0 means no
  // such offer exists.
  static int GetLastStartedGroupOffer(const UserData& userData, int group);
  static int64_t TimeSinceOfferStarted(const UserData& userData, int group, const std::string& offerID,
                                       const std::string& type);
  static bool IsOfferNeverStarted(const UserData& userData, int group, const std::string& offerID,
                                  const std::string& type);
  static int64_t TimeSinceOfferBought(const UserData& userData, int group, const std::string& offerID);
  static bool IsOfferActive(const UserData& userData, int group, const std::string& offerID, const std::string& type);
};
