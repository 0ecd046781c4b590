// Evaluation of one offer condition tree against a profile.
#pragma once

#include "protocol/OffersData.h"
#include "protocol/UserData.h"

class OffersExtension {
 public:
  // A null condition holds. Times of the configuration are seconds, compared in milliseconds
  // in 64-bit arithmetic.
  static bool CheckCondition(const Condition* condition, const UserData& userData);
  static bool CheckCondition(const ConditionPtr& condition, const UserData& userData) {
    return CheckCondition(condition.get(), userData);
  }
};
