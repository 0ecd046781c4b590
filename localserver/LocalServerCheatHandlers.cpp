// In-process handlers of the developer endpoints: set up a test situation in the stored
// profile and answer the changed part in Content, for the tools to copy into the current
// profile. Answered only while the server allows developer endpoints.
#include <algorithm>
#include <charconv>
#include <cmath>
#include "client/DataLoaders.h"

#include "localserver/LocalServerHandlers.h"
#include "protocol/CountMath.h"
#include "rules/EventsUtil.h"
#include "rules/MoneyEventsUtil.h"
#include "rules/SeasonPassUtil.h"
#include "rules/TimeUtil.h"
#include "rules/UserDataUtil.h"

namespace {

// now + a duration given in `unitMs` milliseconds; a duration that does not fit moves
// nothing past the end of time.
int64_t After(const UserData& p, double duration, double unitMs) {
  // The unit is the number of milliseconds in one step of the duration: 90 with a unit of 60000 is
  // 5,400,000 ms, an hour and a half from now. A negative duration gives a time in the past.
  const double ms = duration * unitMs;
  const int64_t now = TimeUtil::TimeNow(p);
  // Converting NaN or an infinity to an integer is undefined in C++, so such a duration counts as
  // none and the answer is the present time.
  if (!std::isfinite(ms)) return now;
  // The limit is far inside the int64_t range, so the conversion below is defined for every finite
  // duration; the sum with the present time is then kept in range by SaturatingAdd64.
  const double limit = 9.0e15;
  return counts::SaturatingAdd64(now, static_cast<int64_t>(std::clamp(ms, -limit, limit)));
}

// Load, change, store, answer the part the change returns.
template <class Change>
LocalHandler Cheat(Change change) {
  // The change is captured by value because the handler stays in the table long after the call
  // that built it. The profile is saved and the answer is OK even when the change found nothing to
  // alter, so an endpoint that must report a failure cannot be built with this helper.
  return [change](const LocalRequest& r) {
    UserData p = r.Load();
    Json content = change(r, p);
    r.Save(p);
    return ContentAnswer(APIMessageCodes::OK, std::move(content));
  };
}

// The helpers that go through PartOf need a profile they may modify, since it hands out a writable
// reference; those that read a field directly take it const.
Json Wallet(UserData& p) { return Converter::ToJson(PartOf(p.Wallet)); }
Json Lives(UserData& p) { return Converter::ToJson(PartOf(p.Live)); }
Json Boosters(UserData& p) { return Converter::ToJson(PartOf(p.Boosters)); }
Json Events(const UserData& p) { return Converter::ToJson(p.UserEvents); }
// The events part as a JSON string, as the event-starting cheats answer it.
Json EventsText(const UserData& p) { return Json(Converter::Write(p.UserEvents)); }
Json MoneyEvents(const UserData& p) { return Converter::ToJson(p.UserMoneyEvents); }
Json SeasonPass(const UserData& p) { return Converter::ToJson(p.UserSeasonPass); }
Json ChestLevels(UserData& p) { return Converter::ToJson(PartOf(p.UserChestLevels)); }

// Maps index 0, 1 or 2 to the end time of start booster 1, 2 or 3, and any other index to null,
// which the caller has to test. The pointer leads into the profile passed in, so it must not
// outlive it.
int64_t* EndlessStartBooster(UserData& p, int index) {
  UserBoosters& b = PartOf(p.Boosters);
  switch (index) {
    case 0: return &b.EndlessStartBooster1EndTime;
    case 1: return &b.EndlessStartBooster2EndTime;
    case 2: return &b.EndlessStartBooster3EndTime;
    default: return nullptr;
  }
}

// A number typed by the developer; 0 when the text is not one.
int64_t TextToInt64(const std::string& text) {
  int64_t v = 0;
  counts::ParseWhole(text, v);
  return v;
}

// Spreads new scores evenly over the opponents, sorts them from high to low and gives the player
// one point more than the opponent at the wanted place. With four opponents, minScore 0, maxScore
// 400 and place 2, the scores become 400, 300, 200, 100 and the player gets 301: below the first,
// above the second. An unknown event or a place out of range leaves the profile as it was.
void SetEventPlace(const LocalRequest& r, UserData& p) {
  const std::string eventId = r.Text("eventId");
  // This is a copy of the record, so nothing changed in it reaches the profile until SetUserEvent
  // at the end.
  std::optional<UserEventData> record = p.GetUserEvent(eventId);
  if (!record) return;
  // A record without an opponent list is treated as one with an empty list, which the check on n
  // below turns away.
  std::vector<UserEventOpponentData> opponents =
      record->EventOpponentsData.value_or(std::vector<UserEventOpponentData>{});
  const int n = static_cast<int>(opponents.size());
  const int place = r.Int("place");
  // The player is put just above the opponent at `place`, which must exist.
  if (n == 0 || place < 1 || place > n) {
    engine::Log("cheat_set_event_place: place " + std::to_string(place) + " outside 1.." + std::to_string(n));
    return;
  }
  // Kept in 64 bits so that maxScore * (i + 1) cannot overflow before it is divided by n.
  const int64_t minScore = r.Int("minScore");
  const int64_t maxScore = r.Int("maxScore");
  for (int i = 0; i < n; ++i)
    opponents[static_cast<size_t>(i)].Counter = static_cast<int>(minScore + maxScore * (i + 1) / n);
  std::stable_sort(opponents.begin(), opponents.end(),
                   [&](const UserEventOpponentData& x, const UserEventOpponentData& y) {
                     // Integer division can give neighbours the same score: maxScore 2 over four
                     // opponents adds 0, 1, 1 and 2. Among equals an entry with the player's own
                     // id goes first, and the stable sort leaves the rest in their earlier order.
                     if (x.Counter != y.Counter) return x.Counter > y.Counter;
                     return x.UserId == p.Id && y.UserId != p.Id;
                   });
  // Places count from 1 and the vector from 0, hence place - 1. This has to come after the sort,
  // and before the list is moved into the record.
  record->ActiveEventCounter = counts::SaturatingAdd(opponents[static_cast<size_t>(place - 1)].Counter, 1);
  record->ShareCounter = record->ActiveEventCounter;
  record->EventOpponentsData = std::move(opponents);
  p.SetUserEvent(*record);
}

}  // namespace

// Fills the table with one handler per endpoint name. Mind the units of "duration", which differ:
// minutes when an event or money event is started, milliseconds when the end of a running one is
// set, and seconds for the end of the season pass. Event and money event records are fetched as
// copies and have to be set back into the profile after a change.
void AddCheatHandlers(LocalHandlerTable& t) {
  // ---- wallet, lives, spins and progress ----
  t["cheat_add_money"] = Cheat([](const LocalRequest& r, UserData& p) {
    PartOf(p.Wallet).MoneyAmount = counts::AddToCount(PartOf(p.Wallet).MoneyAmount, r.Int64("moneyAmount"));
    return Wallet(p);
  });
  // Replaces the balance with the number as read, where cheat_add_money adds to it through
  // AddToCount.
  t["cheat_set_money"] = Cheat([](const LocalRequest& r, UserData& p) {
    PartOf(p.Wallet).MoneyAmount = r.Int("money");
    return Wallet(p);
  });
  // The amount is read from "moneyAmount" here as well, the same key as for cheat_add_money.
  t["cheat_add_stars"] = Cheat([](const LocalRequest& r, UserData& p) {
    PartOf(p.Wallet).StarsAmount = counts::AddToCount(PartOf(p.Wallet).StarsAmount, r.Int64("moneyAmount"));
    return Wallet(p);
  });
  t["cheat_set_stars"] = Cheat([](const LocalRequest& r, UserData& p) {
    PartOf(p.Wallet).StarsAmount = r.Int("stars");
    return Wallet(p);
  });
  t["cheat_add_live"] = Cheat([](const LocalRequest&, UserData& p) {
    PartOf(p.Live).EnergyAmount = counts::AddToCount(PartOf(p.Live).EnergyAmount, 1);
    return Lives(p);
  });
  t["cheat_remove_live"] = Cheat([](const LocalRequest&, UserData& p) {
    PartOf(p.Live).EnergyAmount = counts::AddToCount(PartOf(p.Live).EnergyAmount, -1);
    return Lives(p);
  });
  t["give_endless_lives"] = Cheat([](const LocalRequest& r, UserData& p) {
    UserDataUtil::AddEndlessLives(p, r.Int("minutes"));
    return Lives(p);
  });
  // Only the end time is cleared; the ordinary lives in EnergyAmount stay as they are.
  t["remove_endless_lives"] = Cheat([](const LocalRequest&, UserData& p) {
    PartOf(p.Live).EndlessLiveEndTime = 0;
    return Lives(p);
  });
  t["give_endless_multiplier_x2"] = Cheat([](const LocalRequest& r, UserData& p) {
    UserDataUtil::AddEndlessMultiplierX2(p, r.Int("minutes"));
    return Boosters(p);
  });
  t["remove_endless_multiplier_x2"] = Cheat([](const LocalRequest&, UserData& p) {
    PartOf(p.Boosters).EndlessMultiplierX2 = 0;
    return Boosters(p);
  });
  t["give_endless_start_booster"] = Cheat([](const LocalRequest& r, UserData& p) {
    UserDataUtil::AddEndlessStartBooster(p, r.Int("boosterIndex"), r.Int("minutes"));
    return Boosters(p);
  });
  // The default of -1 matters: a request without an index gets a null pointer and clears nothing,
  // where a default of 0 would clear the first booster.
  t["remove_endless_start_booster"] = Cheat([](const LocalRequest& r, UserData& p) {
    if (int64_t* end = EndlessStartBooster(p, r.Int("boosterIndex", -1))) *end = 0;
    return Boosters(p);
  });
  t["cheat_charge"] = Cheat([](const LocalRequest& r, UserData& p) {
    PartOf(p.Boosters).WinStack = r.Int("winStack");
    return Boosters(p);
  });
  t["cheat_add_spins"] = Cheat([](const LocalRequest& r, UserData& p) {
    PartOf(p.FortuneWheel).SpinsAmount = counts::AddToCount(PartOf(p.FortuneWheel).SpinsAmount, r.Int64("spinsAmount"));
    return Converter::ToJson(PartOf(p.FortuneWheel));
  });
  // Without a "levelNumber" the level stays what it was. The content of the answer is an empty
  // Json, so the new level is not sent back.
  t["cheat_set_user_game_level"] = Cheat([](const LocalRequest& r, UserData& p) {
    p.GameLevel = r.Int("levelNumber", p.GameLevel);
    return Json();
  });
  // Written without the Cheat helper because it only reads, so there is nothing to save. The time
  // goes out as a JSON string of digits, not as a number.
  t["cheat_get_server_time"] = [](const LocalRequest& r) {
    UserData p = r.Load();
    return ContentAnswer(APIMessageCodes::OK, Json(std::to_string(TimeUtil::TimeNow(p))));
  };
  // The times and days arrive as text, and text that is not a number counts as 0. One enter time
  // serves both the daily and the monthly bonus.
  t["cheat_set_daily_bonus_data"] = Cheat([](const LocalRequest& r, UserData& p) {
    UserDailyBonus& bonus = PartOf(p.DailyBonus);
    const int64_t enter = TextToInt64(r.Text("dailyBonusEnterTime"));
    bonus.DailyBonusEnterTime = enter;
    bonus.MonthlyBonusEnterTime = enter;
    bonus.DailyBonusCurrentDay = static_cast<int>(TextToInt64(r.Text("dailyBonusCurrentDay")));
    bonus.DailyBonusReadyRewards = r.Text("dailyBonusReadyRewards");
    bonus.MonthlyBonusCurrentDay = static_cast<int>(TextToInt64(r.Text("monthlyBonusCurrentDay")));
    bonus.MonthlyBonusReadyRewards = r.Text("monthlyBonusReadyRewards");
    return Converter::ToJson(bonus);
  });

  // ---- events and money events ----
  t["cheat_start_event"] = Cheat([](const LocalRequest& r, UserData& p) {
    const std::string eventId = r.Text("eventId");
    double minutes = r.Double("duration");
    // A duration of 0 means the length of the event's first schedule entry. That length is in
    // hours: 48 becomes 2880 minutes. For an unknown event or an empty schedule the minutes stay
    // 0, so the end time passed on is the present time.
    if (minutes == 0) {
      const EventData* event = EventsUtil::GetEvent(EventsDataLoader::EventsData(), eventId);
      if (event && !event->schedule.empty()) minutes = event->schedule.front().duration * 60.0;
    }
    EventsUtil::StartEvent(p, eventId, After(p, minutes, 60.0 * 1000.0));
    return EventsText(p);
  });
  t["cheat_events_update"] = Cheat([](const LocalRequest&, UserData& p) {
    EventsUtil::UpdateEvents(EventsDataLoader::EventsData(), p);
    return EventsText(p);
  });
  t["cheat_reset_events"] = Cheat([](const LocalRequest&, UserData& p) {
    p.UserEvents = UserEvents{};
    return Events(p);
  });
  // One handler stored under two endpoint names, so a change here affects both. For an event the
  // profile does not have, the answer is still OK, with the events unchanged.
  auto addEventPoints = Cheat([](const LocalRequest& r, UserData& p) {
    if (std::optional<UserEventData> e = p.GetUserEvent(r.Text("eventId"))) {
      e->ActiveEventCounter = counts::AddToCount(e->ActiveEventCounter, r.Int64("amount"));
      // ShareCounter is set equal to the new ActiveEventCounter, as SetEventPlace does too.
      e->ShareCounter = e->ActiveEventCounter;
      p.SetUserEvent(*e);
    }
    return Events(p);
  });
  t["cheat_add_event_points"] = addEventPoints;
  t["cheat_add_event_amount"] = addEventPoints;
  t["cheat_set_event_place"] = Cheat([](const LocalRequest& r, UserData& p) {
    SetEventPlace(r, p);
    return Events(p);
  });
  // The record is the stored one: the client's copy may lag behind what this server changed.
  t["cheat_set_event_duration"] = [](const LocalRequest& r) {
    UserData p = r.Load();
    std::optional<UserEventData> e = p.GetUserEvent(r.Text("eventId"));
    if (!e) {
      APIMessage a;
      a.Code = APIMessageCodes::USER_EVENT_ISNT_EXIST;
      return AnswerText(std::move(a));
    }
    // A unit of 1.0 means milliseconds: 60000 ends the event a minute from now, while the same
    // number sent to cheat_start_event would mean 60000 minutes.
    e->EndTime = After(p, r.Double("duration"), 1.0);
    p.SetUserEvent(*e);
    r.Save(p);
    return ContentAnswer(APIMessageCodes::OK, Events(p));
  };
  // Unlike cheat_start_event, a duration of 0 is not looked up in a schedule here: the end time is
  // then the present time.
  t["cheat_start_money_event"] = Cheat([](const LocalRequest& r, UserData& p) {
    MoneyEventsUtil::StartMoneyEvent(p, r.Text("eventId"), After(p, r.Double("duration"), 60.0 * 1000.0));
    return MoneyEvents(p);
  });
  // The duration is in milliseconds, and a money event the profile lacks is passed over with an OK
  // answer, unlike in cheat_set_event_duration.
  t["cheat_set_money_event_duration"] = Cheat([](const LocalRequest& r, UserData& p) {
    if (std::optional<UserMoneyEventData> e = p.GetUserMoneyEvent(r.Text("eventId"))) {
      e->EndTime = After(p, r.Double("duration"), 1.0);
      p.SetUserMoneyEvent(*e);
    }
    return MoneyEvents(p);
  });
  t["cheat_set_money_event_reward_index"] = Cheat([](const LocalRequest& r, UserData& p) {
    if (std::optional<UserMoneyEventData> e = p.GetUserMoneyEvent(r.Text("eventId"))) {
      e->CurrentRewardIndex = r.Int("rewardIndex");
      p.SetUserMoneyEvent(*e);
    }
    return MoneyEvents(p);
  });
  t["cheat_reset_money_events"] = Cheat([](const LocalRequest&, UserData& p) {
    p.UserMoneyEvents = UserMoneyEvents{};
    return MoneyEvents(p);
  });

  // ---- season pass and chest levels ----
  t["cheat_start_season_pass"] = Cheat([](const LocalRequest& r, UserData& p) {
    const double duration = r.Double("duration");
    // Exactly 0 selects the plain start; any other number goes to StartSeasonPassWithDuration
    // unconverted.
    if (duration == 0) SeasonPassUtil::StartSeasonPass(p);
    else SeasonPassUtil::StartSeasonPassWithDuration(p, duration);
    return SeasonPass(p);
  });
  t["cheat_season_pass_set_time"] = Cheat([](const LocalRequest& r, UserData& p) {
    // The duration is in seconds here, so 3600 ends the pass an hour from now. A profile without a
    // season pass is left alone.
    if (p.UserSeasonPass) p.UserSeasonPass->EndTime = After(p, r.Double("duration"), 1000.0);
    return SeasonPass(p);
  });
  t["cheat_season_pass_toggle_pass"] = Cheat([](const LocalRequest&, UserData& p) {
    if (p.UserSeasonPass) {
      // Both flags take the same new value, so switching the pass off also clears FirstPurchased.
      const bool bought = !p.UserSeasonPass->Purchased;
      p.UserSeasonPass->Purchased = bought;
      p.UserSeasonPass->FirstPurchased = bought;
    }
    return SeasonPass(p);
  });
  // Skipping the progress is written into the stored part, which the tools copy into the
  // current profile from the answer.
  t["cheat_add_season_sticks"] = Cheat([](const LocalRequest& r, UserData& p) {
    if (p.UserSeasonPass) {
      p.UserSeasonPass->MagicSticks += r.Int("amount");
      // Taken after the sticks are added and before MagicSticksToGold gets the profile, so the
      // recorded number is the full sum just reached.
      if (r.Bool("skipProgress")) p.UserSeasonPass->LastShowedMagicSticks = p.UserSeasonPass->MagicSticks;
      SeasonPassUtil::MagicSticksToGold(SeasonPassDataLoader::SeasonPassData(), p);
    }
    return SeasonPass(p);
  });
  t["cheat_set_keys_amount"] = Cheat([](const LocalRequest& r, UserData& p) {
    PartOf(p.UserChestLevels).KeysAmount = r.Int("keysAmount");
    return ChestLevels(p);
  });
  t["cheat_set_chest_group_and_level"] = Cheat([](const LocalRequest& r, UserData& p) {
    UserChestLevels& chest = PartOf(p.UserChestLevels);
    // Here -1 stands for "not given", so group and level can be set separately; 0 is a real value
    // and is stored.
    const int group = r.Int("group", -1);
    const int level = r.Int("level", -1);
    if (group >= 0) chest.LevelGroup = group;
    if (level >= 0) chest.Level = level;
    return ChestLevels(p);
  });
  t["cheat_set_chest_levels_end_time"] = Cheat([](const LocalRequest& r, UserData& p) {
    PartOf(p.UserChestLevels).EndTime = After(p, r.Double("minutes"), 60.0 * 1000.0);
    return ChestLevels(p);
  });
}
