/*
 * Answers payment questions by scanning the whole list on each call, with a missing list treated
 * like an empty one.
 */
#include "rules/PaymentsUtils.h"

#include <algorithm>

#include "rules/TimeUtil.h"

bool PaymentsUtils::HasPayments(const UserData& user) { return user.PaymentsData && !user.PaymentsData->empty(); }

float PaymentsUtils::GetPaymentsAmount(const UserData& user) {
  float sum = 0;
  if (user.PaymentsData)
    for (const auto& p : *user.PaymentsData) sum += p.PaymentAmount;
  return sum;
}

int64_t PaymentsUtils::GetLastPaymentTime(const UserData& user) {
  if (!HasPayments(user)) return 0;
  // Reading front() needs the check above, which rules out an empty list. The scan does not rely
  // on payments being stored in time order.
  int64_t first = user.PaymentsData->front().PaymentTime;
  for (const auto& p : *user.PaymentsData) first = std::min(first, p.PaymentTime);
  return first;
}

float PaymentsUtils::HasPaymentsByPeriod(const UserData& user, int64_t period) {
  if (!HasPayments(user)) return 0;
  int64_t from = TimeUtil::TimeNow(user) - period;
  float sum = 0;
  for (const auto& p : *user.PaymentsData)
    if (p.PaymentTime >= from) sum += p.PaymentAmount;
  return sum;
}
