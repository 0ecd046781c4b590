// Names of the game server's endpoints. Several odd spellings ("update_lase_showed_season_pass",
// "cheat_charge", "give_endless_lives", "get_purchase_data") are what the server knows.
#pragma once

#include <string_view>

// Holds constants only and is used as APIPaths::NAME; no object is needed. Each view covers a
// whole string literal, so it stays valid for the life of the program and its data() ends in a
// zero byte. The values are bare names without slash or host, which the code building the request
// has to add. The compiler cannot notice a mistyped value, so treat the strings as fixed and
// rename only the constants.
class APIPaths {
 public:
  // Game.
  static constexpr std::string_view LOGIN = "login";
  static constexpr std::string_view LOAD_SERVER_PARAMETERS = "load_server_parameters";
  static constexpr std::string_view LOAD_XML = "load_xml";
  static constexpr std::string_view LOAD_LAUNCH_CONFIGURATION = "load_launch_configuration";
  static constexpr std::string_view UPDATE_USER_SETTINGS = "update_user_settings";
  // The string says "lase" where the constant says LAST. Correcting it would name a different
  // endpoint.
  static constexpr std::string_view UPDATE_LAST_SHOWED_SEASON_PASS = "update_lase_showed_season_pass";
  static constexpr std::string_view UPDATE_LIVE_TIMER = "update_live_timer";
  static constexpr std::string_view BUY_LIVES = "buy_lives";
  static constexpr std::string_view LEVEL_START = "level_start";
  static constexpr std::string_view LEVEL_COMPLETE = "level_complete";
  static constexpr std::string_view LEVEL_BONUS = "level_bonus";
  // Begins with the whole of "level_complete" and ends with the whole of "rewarded_video", both
  // endpoints themselves. Compare complete names; a prefix or substring test would mix them up.
  static constexpr std::string_view LEVEL_COMPLETE_REWARDED_VIDEO = "level_complete_rewarded_video";
  static constexpr std::string_view USE_BOOSTER = "use_booster";
  static constexpr std::string_view BUY_BOOSTER = "buy_booster";
  static constexpr std::string_view BUY_START_BONUS = "buy_start_bonus";
  static constexpr std::string_view BUY_CONTINUE_MOVES = "buy_continue_moves";
  static constexpr std::string_view BUILD = "build";
  static constexpr std::string_view USER_PREVIEW = "user_preview";
  static constexpr std::string_view ATTACK = "attack";
  static constexpr std::string_view STEAL = "steal";
  static constexpr std::string_view REWARDED_VIDEO = "rewarded_video";
  static constexpr std::string_view TAKE_DAILY_BONUS = "take_daily_bonus";
  // The timer's name says "reward" where the endpoint above says "bonus", so search for both words
  // when tracing the daily feature.
  static constexpr std::string_view UPDATE_DAILY_REWARD_TIMER = "update_daily_reward_timer";
  static constexpr std::string_view ROLL_FORTUNE_WHEEL = "roll_fortune_wheel";
  static constexpr std::string_view EVENT_ACTIVATION = "event_activation";
  static constexpr std::string_view GET_EVENT_LEADERBOARD = "get_event_leaderboard";
  static constexpr std::string_view EVENT_TAKE_REWARD = "event_take_reward";
  static constexpr std::string_view MONEY_EVENT_SCREEN_SHOWED = "money_event_screen_showed";
  // Contains "event_take_reward", the name used for ordinary events, so here too only a comparison
  // of complete names tells the two apart.
  static constexpr std::string_view MONEY_EVENT_TAKE_REWARD = "money_event_take_reward";
  static constexpr std::string_view SEASON_PASS_TUTORIAL_WATCHED = "season_pass_tutorial_watched";
  static constexpr std::string_view SEASON_PASS_ACTIVATE = "season_pass_activate";
  static constexpr std::string_view SEASON_PASS_COMPLETE = "season_pass_complete";
  static constexpr std::string_view SEASON_PASS_TAKE_REWARD = "season_pass_take_reward";
  static constexpr std::string_view SEASON_PASS_TAKE_SAFE = "season_pass_take_safe";
  static constexpr std::string_view SEASON_PASS_TAKE_ALL_REWARDS = "season_pass_take_all_rewards";
  static constexpr std::string_view CHEST_LEVELS_ACTIVATE = "chest_levels_activate";
  static constexpr std::string_view CHEST_LEVELS_UPDATE = "chest_levels_update";
  static constexpr std::string_view CHEST_LEVELS_UNLOCK = "chest_levels_unlock";
  static constexpr std::string_view CHEST_LEVELS_GET_REWARD = "chest_levels_get_reward";
  static constexpr std::string_view UPDATE_OFFERS = "update_offers";
  // A separate endpoint from START_OFFER below, not another name for it; the two strings differ by
  // the "_new" ending.
  static constexpr std::string_view START_OFFER_NEW = "start_offer_new";
  static constexpr std::string_view USE_OFFER_LAST_CHANCE = "use_offer_last_chance";
  static constexpr std::string_view START_OFFER = "start_offer";
  static constexpr std::string_view DELETE_PLAYER_ACCOUNT = "delete_player_account";
  // Carries the cheat_ prefix although it stands with the game endpoints, so the prefix does not
  // mark the developer group.
  static constexpr std::string_view CHEAT_GET_SERVER_TIME = "cheat_get_server_time";

  // Purchases, through the store seam.
  static constexpr std::string_view PAY = "pay";
  // The payment names below run together without underscores, as in "okpay" for OK_PAY. A string
  // therefore cannot be derived by lowering the case of its constant.
  static constexpr std::string_view OK_PAY = "okpay";
  static constexpr std::string_view YA_PAY = "yapay";
  static constexpr std::string_view FB_PAY = "fbpay";
  static constexpr std::string_view ANDROID_PAY = "androidpay";
  static constexpr std::string_view IOS_PAY = "iospay";
  static constexpr std::string_view UWP_PAY = "uwppay";
  // Ends in "androidpay", which is the value of ANDROID_PAY, and both contain "pay"; a test with
  // find() would take this one for either of them.
  static constexpr std::string_view AMAZON_ANDROID_PAY = "amazonandroidpay";
  // The constant mentions VK but the string does not, so look for "get_purchase_data" in request
  // logs.
  static constexpr std::string_view GET_VK_PURCHASE_DATA = "get_purchase_data";
  static constexpr std::string_view BUY_OFFER_SLOT = "buy_offer_slot";

  // Developer tools.
  static constexpr std::string_view CHEAT_SET_USER_GAME_LEVEL = "cheat_set_user_game_level";
  static constexpr std::string_view CHEAT_EVENTS_UPDATE = "cheat_events_update";
  // The ADD and SET forms are separate endpoints with separate names; swapping the constants still
  // compiles and calls the other one.
  static constexpr std::string_view CHEAT_ADD_MONEY = "cheat_add_money";
  static constexpr std::string_view CHEAT_SET_MONEY = "cheat_set_money";
  static constexpr std::string_view CHEAT_ADD_STARS = "cheat_add_stars";
  static constexpr std::string_view CHEAT_SET_STARS = "cheat_set_stars";
  static constexpr std::string_view CHEAT_ADD_SPINS = "cheat_add_spins";
  // Constant and string share only the word "cheat", so a search for "winstack" will not find the
  // request.
  static constexpr std::string_view CHEAT_SET_WINSTACK = "cheat_charge";
  static constexpr std::string_view CHEAT_RESET_LEVEL = "cheat_reset_level";
  static constexpr std::string_view CHEAT_RESET_DATA = "cheat_reset_data";
  // The give_ and remove_ strings in this group lack the cheat_ prefix that their constants have.
  // A filter on "cheat_" would miss these two as well as the start booster and multiplier pairs
  // below.
  static constexpr std::string_view CHEAT_ENDLESS_LIVES = "give_endless_lives";
  static constexpr std::string_view CHEAT_REMOVE_ENDLESS_LIVES = "remove_endless_lives";
  static constexpr std::string_view CHEAT_ADD_LIVE = "cheat_add_live";
  static constexpr std::string_view CHEAT_REMOVE_LIVE = "cheat_remove_live";
  static constexpr std::string_view CHEAT_ENDLESS_START_BOOSTER = "give_endless_start_booster";
  static constexpr std::string_view CHEAT_REMOVE_ENDLESS_START_BOOSTER = "remove_endless_start_booster";
  // Constant and string spell the multiplier differently. Copy neither spelling into the other:
  // the string is what gets sent, and the constant is what callers refer to.
  static constexpr std::string_view CHEAT_ENDLESS_MUTLIPLIER_X2 = "give_endless_multiplier_x2";
  static constexpr std::string_view CHEAT_REMOVE_ENDLESS_MUTLIPLIER_X2 = "remove_endless_multiplier_x2";
  static constexpr std::string_view CHEAT_START_EVENT = "cheat_start_event";
  static constexpr std::string_view CHEAT_SET_EVENT_DURATION = "cheat_set_event_duration";
  // Money events have their own endpoints beside those of ordinary events, so a tool that handles
  // both kinds has to choose the constant by kind.
  static constexpr std::string_view CHEAT_START_MONEY_EVENT = "cheat_start_money_event";
  static constexpr std::string_view CHEAT_SET_MONEY_EVENT_DURATION = "cheat_set_money_event_duration";
  static constexpr std::string_view CHEAT_SET_MONEY_EVENT_REWARD_INDEX = "cheat_set_money_event_reward_index";
  static constexpr std::string_view CHEAT_ADD_EVENT_POINTS = "cheat_add_event_points";
  static constexpr std::string_view CHEAT_ADD_EVENT_AMOUNT = "cheat_add_event_amount";
  static constexpr std::string_view CHEAT_SET_EVENT_PLACE = "cheat_set_event_place";
  static constexpr std::string_view CHEAT_ADD_WILD_WEST_AMOUNT = "cheat_add_wild_west_amount";
  static constexpr std::string_view CHEAT_START_SEASON_PASS = "cheat_start_season_pass";
  // The word order changes here: SEASON_PASS comes before the verb, while the neighbouring names
  // put the verb first. Searching for "cheat_set_" does not find it.
  static constexpr std::string_view CHEAT_SEASON_PASS_SET_TIME = "cheat_season_pass_set_time";
  static constexpr std::string_view CHEAT_SEASON_PASS_TOGGLE_PASS = "cheat_season_pass_toggle_pass";
  // The string says "season_sticks" without "pass", so a search for "season_pass" passes it by.
  static constexpr std::string_view CHEAT_ADD_SEASON_STICKS = "cheat_add_season_sticks";
  static constexpr std::string_view CHEAT_RESET_EVENTS = "cheat_reset_events";
  // Not covered by the name above: "cheat_reset_events" and "cheat_reset_money_events" are two
  // requests.
  static constexpr std::string_view CHEAT_RESET_MONEY_EVENTS = "cheat_reset_money_events";
  static constexpr std::string_view CHEAT_SET_KEYS_AMOUNT = "cheat_set_keys_amount";
  static constexpr std::string_view CHEAT_SET_CHEST_LEVELS_END_TIME = "cheat_set_chest_levels_end_time";
  static constexpr std::string_view CHEAT_SET_CHEST_GROUP_AND_LEVEL = "cheat_set_chest_group_and_level";
  static constexpr std::string_view CHEAT_SET_DAILY_BONUS_DATA = "cheat_set_daily_bonus_data";
};
