// Questions about the player's payment history that offers and the bank ask.
#pragma once

#include <cstdint>

#include "protocol/UserData.h"

class PaymentsUtils {
 public:
  static bool HasPayments(const UserData& user);
  // Single-precision sum of every payment; 0 without payments.
  static float GetPaymentsAmount(const UserData& user);
  // The smallest payment time, that is the player's first payment; 0 without payments.
  static int64_t GetLastPaymentTime(const UserData& user);
  // The sum paid within the last `period` milliseconds (a payment exactly `period` ago counts);
  // 0 means no payment in the period.
  static float HasPaymentsByPeriod(const UserData& user, int64_t period);
};
