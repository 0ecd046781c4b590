// Answer codes of the game server and their fixed English texts.
#pragma once

#include <string>

class APIMessageCodes {
 public:
  static constexpr int OK = 200;
  static constexpr int USER_NOT_EXIST = 404;
  static constexpr int USER_HASH_MISMATCH = 405;
  static constexpr int PURCHASE_NOT_EXIST = 406;
  static constexpr int BANK_ITEM_NOT_EXIST = 407;
  static constexpr int OFFER_START_ERROR = 408;
  static constexpr int BUILDING_MAX_LEVEL = 500;
  static constexpr int NOT_ENOUGH_MONEY = 501;
  static constexpr int NOT_ENOUGH_LIVES = 502;
  static constexpr int NOT_ENOUGH_ATTACK_POINTS = 503;
  static constexpr int NOT_ENOUGH_STEAL_POINTS = 504;
  static constexpr int BAD_REQUEST = 505;
  static constexpr int NOT_ENOUGH_JOKERS = 506;
  static constexpr int DAILY_REWARDS_ALREADY_TAKE = 507;
  static constexpr int NOT_ENOUGH_SPIN_POINTS = 508;
  static constexpr int PURCHASE_HANDLER_ERROR = 509;
  static constexpr int USER_EVENT_ISNT_EXIST = 510;
  static constexpr int USER_EVENT_REWARD_IS_EMPTY = 511;
  static constexpr int USER_EVENT_IS_COMPLETE = 512;
  static constexpr int REWARD_ALREADY_TAKEN = 513;

  // The text shown or logged for an answer code ("Purchase isn't exist (406)").
  static std::string GetCodeMessage(int code);
};
