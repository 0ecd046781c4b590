/*
 * Keeps the player's offer records current and works out which configured offers can be shown.
 * UpdateOffersData runs the steps in a fixed order: end, test, drop the running ones, split. The
 * tests go through OffersExtension, which comes back to the lookups at the end of the file. Ended
 * records are marked and not erased here, since those lookups also ask about past starts.
 */
#include "rules/OffersUtil.h"

#include <algorithm>
#include <array>

#include "engine/io/Log.h"
#include "rules/OffersExtension.h"
#include "rules/TimeUtil.h"

namespace {

constexpr int kActive = static_cast<int>(SpecialOfferState::Active);
constexpr int kEnded = static_cast<int>(SpecialOfferState::Ended);

// The shared empty list lets callers iterate without testing whether the profile has offers.
const std::vector<UserOffer>& OffersOf(const UserData& user) {
  static const std::vector<UserOffer> none;
  return user.UserOffers ? *user.UserOffers : none;
}

// The matching offer started last; ties keep list order.
template <class Match>
const UserOffer* Latest(const UserData& user, const Match& match) {
  const UserOffer* latest = nullptr;
  for (const auto& o : OffersOf(user))
    if (match(o) && (!latest || o.StartTime > latest->StartTime)) latest = &o;
  return latest;
}

// Offers named by group, by offer id or by type name.
struct Criterion {
  int group = 0;  // when not 0
  std::string_view offerID;
  std::string_view type;
  // The first field that is set decides alone; the others are not combined with it. Criteria
  // therefore fills one field per entry.
  bool operator()(const UserOffer& o) const {
    if (group != 0) return o.OfferGroup == group;
    if (!offerID.empty()) return o.OfferId == offerID;
    return o.Type == type;
  }
};

// The criteria in their order, each skipped when unset.
struct Criteria {
  std::array<Criterion, 3> list;
  size_t count = 0;
  // Unset values leave no gap: group 0, an id and a type give two entries, id first. The entries
  // hold views, so the caller's strings must outlive this object.
  Criteria(int group, std::string_view offerID, const std::string* type) {
    if (group != 0) list[count++].group = group;
    if (!offerID.empty()) list[count++].offerID = offerID;
    if (type && !type->empty()) list[count++].type = *type;
  }
  const Criterion* begin() const { return list.data(); }
  const Criterion* end() const { return list.data() + count; }
};

// now - the latest start of the first criterion that finds an offer; 0 when none does.
template <class Filter>
int64_t TimeSinceLatest(const UserData& user, const Criteria& criteria, const Filter& filter) {
  for (const auto& criterion : criteria) {
    // The filter is part of the match, so a group whose offers all fail it falls through to the
    // offer id. With matching starts at 1000 and 4000 and now at 9000 the answer is 5000.
    const UserOffer* o = Latest(user, [&](const UserOffer& u) { return filter(u) && criterion(u); });
    if (o) return TimeUtil::TimeNow(user) - o->StartTime;
  }
  return 0;
}

}  // namespace

OffersUtil::OffersLists OffersUtil::UpdateOffersData(const OffersData& offersData, UserData& userData) {
  if (!userData.UserOffers) userData.UserOffers.emplace();
  // Ending comes before the tests so that conditions see offers that ran out just now as no longer
  // active, and such an offer can be eligible again in the same call.
  CompleteExpiredOffers(userData);
  std::vector<const Offer*> eligible;
  FindEligibleOffers(offersData, userData, eligible);
  RemoveIntersectingOffers(userData, eligible);
  return SortByPurpose(eligible);
}

// An offer whose EndTime equals now is already over. An active record without slots also ends
// here, so slots must be created before the next update.
void OffersUtil::CompleteExpiredOffers(UserData& userData) {
  if (!userData.UserOffers) return;
  const int64_t now = TimeUtil::TimeNow(userData);
  for (auto& o : *userData.UserOffers)
    if (o.State == kActive && (o.EndTime <= now || IsAllSlotsWasBought(o.GetSlotsStates()))) o.State = kEnded;
}

void OffersUtil::FindEligibleOffers(const OffersData& offersData, const UserData& userData,
                                    std::vector<const Offer*>& eligibleOffers) {
  for (const auto& offer : offersData.offers) {
    // A missing conditions object excludes the offer, but an object with an empty list lets it
    // through.
    if (!offer.conditions) {
      engine::Log("Offer " + offer.offerID + " has no conditions; skipped");
      continue;
    }
    if (OfferConditionsChecker(userData, *offer.conditions, offer.offerID)) eligibleOffers.push_back(&offer);
  }
}

// Only active records block an offer, so one that has ended may be offered again if its conditions
// hold.
void OffersUtil::RemoveIntersectingOffers(const UserData& userData, std::vector<const Offer*>& eligibleOffers) {
  const auto& offers = OffersOf(userData);
  std::erase_if(eligibleOffers, [&](const Offer* offer) {
    return std::any_of(offers.begin(), offers.end(),
                       [&](const UserOffer& o) { return o.State == kActive && o.OfferId == offer->offerID; });
  });
}

// Offers are copied into the lists, so the result does not depend on the pointers passed in.
OffersUtil::OffersLists OffersUtil::SortByPurpose(const std::vector<const Offer*>& eligibleOffers) {
  OffersLists lists;
  for (const Offer* offer : eligibleOffers)
    (offer->pendingOffer ? lists.pending : lists.readyToStart).push_back(*offer);
  return lists;
}

// The top-level list is an implicit and: the first failing condition settles it, and an empty list
// passes.
bool OffersUtil::OfferConditionsChecker(const UserData& userData, const Conditions& conditions, const std::string&) {
  for (const auto& c : conditions.conditions)
    if (!OffersExtension::CheckCondition(c, userData)) return false;
  return true;
}

const Offer* OffersUtil::GetOfferData(const OffersData& offersData, std::string_view offerId) {
  for (const auto& o : offersData.offers)
    if (o.offerID == offerId) return &o;
  return nullptr;
}

std::pair<std::string, int> OffersUtil::GetOfferSlotByProductID(const OffersData& offersData,
                                                                std::string_view productID) {
  std::pair<std::string, int> answer{"", 0};
  for (const auto& offer : offersData.offers) {
    if (!offer.offerPacks) continue;
    const auto& packs = offer.offerPacks->offerPacks;
    for (size_t i = 0; i < packs.size(); ++i)
      if (packs[i].productID == productID) {
        // The break leaves only the pack loop. Within an offer the first matching pack counts,
        // while a later offer overwrites the answer.
        answer = {offer.offerID, static_cast<int>(i)};
        break;
      }
  }
  return answer;
}

void OffersUtil::CreateSlots(UserOffer& userOffer, int slotsCount) { userOffer.CreateSlots(slotsCount); }

// Any state other than 0 closes a slot, but only 1 counts as bought below: {2, 2} has nothing left
// to buy and still no purchase.
bool OffersUtil::IsAllSlotsWasBought(const std::vector<int>& slots) {
  return std::all_of(slots.begin(), slots.end(), [](int s) { return s != 0; });
}

bool OffersUtil::IsAnySlotsWasBought(const std::vector<int>& slots) {
  return std::any_of(slots.begin(), slots.end(), [](int s) { return s == 1; });
}

int OffersUtil::GetLastStartedGroupOffer(const UserData& userData, int group) {
  // Without this return, a Criterion with nothing set would match offers whose type is empty.
  if (group == 0) return 0;
  const UserOffer* o = Latest(userData, Criterion{group, {}, {}});
  return o ? o->OfferOrder : 0;
}

int64_t OffersUtil::TimeSinceOfferStarted(const UserData& userData, int group, const std::string& offerID,
                                          const std::string& type) {
  return TimeSinceLatest(userData, Criteria(group, offerID, &type), [](const UserOffer&) { return true; });
}

bool OffersUtil::IsOfferNeverStarted(const UserData& userData, int group, const std::string& offerID,
                                     const std::string& type) {
  // The temporary Criteria lives until the loop ends, so its pointers stay valid. One match by any
  // criterion is enough to answer false; with no criterion set the answer is true.
  for (const auto& criterion : Criteria(group, offerID, &type))
    if (Latest(userData, criterion)) return false;
  return true;
}

int64_t OffersUtil::TimeSinceOfferBought(const UserData& userData, int group, const std::string& offerID) {
  return TimeSinceLatest(userData, Criteria(group, offerID, nullptr),
                         [](const UserOffer& o) { return IsAnySlotsWasBought(o.GetSlotsStates()); });
}

bool OffersUtil::IsOfferActive(const UserData& userData, int group, const std::string& offerID,
                               const std::string& type) {
  // The state is tested inside the match, so an active offer is found even when a later one has
  // already ended.
  for (const auto& criterion : Criteria(group, offerID, &type))
    if (Latest(userData, [&](const UserOffer& o) { return o.State == kActive && criterion(o); })) return true;
  return false;
}
