/*
 * Walks one condition tree and answers whether it holds for a player. Kind() selects the branch
 * and the static_cast that follows, so it must name the object's real type. Leaf conditions ask
 * PaymentsUtils, OffersUtil or the profile itself, and the negative, or and and kinds recurse.
 * OffersUtil calls in here while testing offers and is called back for facts about started ones.
 */
#include "rules/OffersExtension.h"

#include <algorithm>

#include "protocol/ServerEnums.h"
#include "rules/OffersUtil.h"
#include "rules/PaymentsUtils.h"
#include "rules/TimeUtil.h"

namespace {

int64_t Ms(int seconds) { return TimeUtil::UnixTimeToTimeToMilliseconds(seconds); }

std::string TypeName(OfferType type) { return std::string(EnumName(type)); }

}  // namespace

bool OffersExtension::CheckCondition(const Condition* condition, const UserData& user) {
  if (!condition) return true;
  switch (condition->Kind()) {
    case ConditionKind::Condition: return true;
    case ConditionKind::LevelCondition:
      return user.GameLevel >= static_cast<const LevelCondition*>(condition)->minLevel;
    case ConditionKind::PaymentCondition: {
      auto* c = static_cast<const PaymentCondition*>(condition);
      const float total = PaymentsUtils::GetPaymentsAmount(user);
      // Both bounds 0 accept only a player who paid nothing, and a maximum of 0 alone means no
      // upper bound. Otherwise both ends count: 5 and 20 accept 5 and 20 themselves.
      if (c->minPaymentAmount == 0 && c->maxPaymentAmount == 0) return total == 0;
      if (c->minPaymentAmount > 0 && c->maxPaymentAmount == 0) return total >= c->minPaymentAmount;
      return c->minPaymentAmount <= total && total <= c->maxPaymentAmount;
    }
    case ConditionKind::PaymentTimeCondition: {
      auto* c = static_cast<const PaymentTimeCondition*>(condition);
      // The window runs from the smallest payment time, so later payments do not extend it.
      return TimeUtil::TimeNow(user) - PaymentsUtils::GetLastPaymentTime(user) <= Ms(c->timeAgo);
    }
    case ConditionKind::GroupOrderCondition: {
      auto* c = static_cast<const GroupOrderCondition*>(condition);
      // The lookup gives 0 when nothing in the group was started, so a previousStartedOffer of 0
      // matches that player.
      return OffersUtil::GetLastStartedGroupOffer(user, c->group) == c->previousStartedOffer;
    }
    case ConditionKind::LastPaymentCondition: {
      auto* c = static_cast<const LastPaymentCondition*>(condition);
      return PaymentsUtils::HasPaymentsByPeriod(user, Ms(c->timeAgo)) == 0;
    }
    case ConditionKind::HasPaymentsCondition: return PaymentsUtils::HasPayments(user);
    case ConditionKind::TimeSinceOfferStartCondition: {
      auto* c = static_cast<const TimeSinceOfferStartCondition*>(condition);
      const int64_t t = OffersUtil::TimeSinceOfferStarted(user, c->group, c->offerID, TypeName(c->type));
      // 0 stands for no matching offer, so the waiting time counts as over.
      return t == 0 || t >= Ms(c->timeAgo);
    }
    case ConditionKind::OfferNeverStartCondition: {
      auto* c = static_cast<const OfferNeverStartCondition*>(condition);
      return OffersUtil::IsOfferNeverStarted(user, c->group, c->offerID, TypeName(c->type));
    }
    case ConditionKind::LastOfferBuyCondition: {
      auto* c = static_cast<const LastOfferBuyCondition*>(condition);
      const int64_t t = OffersUtil::TimeSinceOfferBought(user, c->group, c->offerID);
      // The time is measured from the start of the bought offer, not from the purchase.
      return t == 0 || t >= Ms(c->timeAgo);
    }
    case ConditionKind::OfferNotActiveCondition: {
      auto* c = static_cast<const OfferNotActiveCondition*>(condition);
      return !OffersUtil::IsOfferActive(user, c->group, c->offerID, TypeName(c->type));
    }
    case ConditionKind::NegativeCondition:
      return !CheckCondition(static_cast<const NegativeCondition*>(condition)->condition.get(), user);
    case ConditionKind::OrCondition: {
      const auto& children = static_cast<const OrCondition*>(condition)->conditions;
      // An empty list fails here, while an empty and-list holds.
      return std::any_of(children.begin(), children.end(),
                         [&](const ConditionPtr& c) { return CheckCondition(c, user); });
    }
    case ConditionKind::AndCondition: {
      const auto& children = static_cast<const AndCondition*>(condition)->conditions;
      return std::all_of(children.begin(), children.end(),
                         [&](const ConditionPtr& c) { return CheckCondition(c, user); });
    }
  }
  return true;
}
