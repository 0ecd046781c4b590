/*
 * Turns a server answer code into a fixed English text through a single switch, with a numbered
 * fallback for codes that have no text of their own.
 */
#include "protocol/APIMessageCodes.h"

std::string APIMessageCodes::GetCodeMessage(int code) {
  // Built before the switch because several texts and the fallback include the number: 505 gives
  // "Bad request (505)".
  const std::string n = std::to_string(code);
  switch (code) {
    case OK: return "Success";
    case USER_NOT_EXIST: return "User not exist";
    case USER_HASH_MISMATCH: return "Active session on other device";
    case PURCHASE_NOT_EXIST: return "Purchase isn't exist (" + n + ")";
    case BANK_ITEM_NOT_EXIST: return "Bank item isn't exist (" + n + ")";
    case BUILDING_MAX_LEVEL: return "Building is max already (" + n + ")";
    case NOT_ENOUGH_MONEY: return "Not enough money";
    case NOT_ENOUGH_LIVES: return "Not enough lives";
    case NOT_ENOUGH_ATTACK_POINTS: return "Not enough attack points";
    case NOT_ENOUGH_STEAL_POINTS: return "Not enough steal points";
    case BAD_REQUEST: return "Bad request (" + n + ")";
    case NOT_ENOUGH_JOKERS: return "Not enough jokers";
    case DAILY_REWARDS_ALREADY_TAKE: return "Daily rewards already taken";
    case PURCHASE_HANDLER_ERROR: return "Purchase handler error";
    case USER_EVENT_ISNT_EXIST: return "User event isn't exist";
    case USER_EVENT_REWARD_IS_EMPTY: return "User event reward is empty";
    case USER_EVENT_IS_COMPLETE: return "User event is complete already";
    case REWARD_ALREADY_TAKEN: return "Reward already taken";
    // Unknown codes end here too, so the result is never empty: 508 gives "Error code: 508".
    default: return "Error code: " + n;  // also OFFER_START_ERROR and NOT_ENOUGH_SPIN_POINTS
  }
}
