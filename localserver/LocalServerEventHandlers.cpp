// In-process handlers of timed events and competitions: activation (with the opponents of a
// competition), the leaderboard (which advances the bots and hands out final places) and
// taking an event's reward.
#include <algorithm>
#include "client/DataLoaders.h"

#include "localserver/LocalServerHandlers.h"
#include "rules/EventsBotsUtil.h"
#include "rules/EventsUtil.h"
#include "rules/UserDataUtil.h"

namespace {

// The player holds no record of the event (the client posts these only for shown events).
std::string NoRecord() {
  // The event handlers return this before they change or save anything, so a request for an
  // unknown event leaves the stored profile as it was.
  APIMessage a;
  a.Code = APIMessageCodes::USER_EVENT_ISNT_EXIST;
  return AnswerText(std::move(a));
}

// Counter and SavedPlace start at zero because GetEventLeaderboard takes both from the opponent
// itself each time it builds the table; only the id, name and avatar here last.
UserDataEventLeaderBoard BotRow(const UserEventOpponentData& bot) {
  UserDataEventLeaderBoard row;
  row.Id = bot.UserId;
  row.UserName = "FakePlayer_HardLevel_" + std::to_string(bot.BotLevelHard);
  row.AvatarUrl = LocalServerImpl::botAvatarUrl;
  row.GoldAvatar = false;
  row.Counter = 0;
  row.SavedPlace = 0;
  return row;
}

// Activates the event first and adds the opponents to the activated record afterwards, then saves
// the profile once, so activation and opponents are stored together.
std::string EventActivation(const LocalRequest& r) {
  const std::string eventId = r.Text("eventId");
  UserData p = r.Load();
  if (!p.GetUserEvent(eventId)) return NoRecord();
  const EventsData& events = EventsDataLoader::EventsData();
  EventsUtil::ActivateEvent(events, p, eventId);
  const EventData* event = EventsUtil::GetEvent(events, eventId);
  if (event && event->players >= 2) {
    // Copied after ActivateEvent so that it carries what activation changed. It is a copy, so the
    // opponents reach the profile only through SetUserEvent below.
    UserEventData record = *p.GetUserEvent(eventId);
    std::vector<UserEventOpponentData> opponents;
    // The player is one of the event's players: an event for 5 gets 4 opponents.
    const int count = event->players - 1;
    if (EventsBotsUtil::HasBotsConfigForEvent(EventsBotsDataLoader::EventsBotsData(), eventId)) {
      // A profile without statistics counts as one without losses.
      const std::map<std::string, int> losses =
          p.UserStat ? p.UserStat->GetEventsLostStat() : std::map<std::string, int>{};
      auto it = losses.find(eventId);
      const int lost = it == losses.end() ? 0 : it->second;
      // Losses 0, 1 and 2 give random opponents; from the third on the weak ones are picked.
      if (lost < 3)
        EventsBotsUtil::FillRandomOpponentsDataBots(EventsBotsDataLoader::EventsBotsData(), p, opponents, count,
                                                    eventId);
      else
        EventsBotsUtil::FillWeakOpponentsDataBots(EventsBotsDataLoader::EventsBotsData(), p, opponents, count, eventId);
      // The row is stored inside the opponent, so later leaderboard reads show the same name and
      // avatar without building them again.
      for (UserEventOpponentData& o : opponents) o.SetBotPlayerData(BotRow(o));
    } else {
      // Without a bot configuration the opponents are bare ids from 1 to count. They carry no bot
      // row, so the leaderboard shows them as "Test user 1" and so on.
      for (int i = 1; i <= count; ++i) {
        UserEventOpponentData o;
        o.UserId = i;
        opponents.push_back(o);
      }
    }
    record.EventOpponentsData = std::move(opponents);
    p.SetUserEvent(record);
  }
  r.Save(p);
  APIEventActivateMessage a;
  a.Code = APIMessageCodes::OK;
  a.UserEvents = p.UserEvents;
  a.UserBoosters = p.Boosters;
  a.UserLive = p.Live;
  a.UserWallet = p.Wallet;
  return AnswerText(std::move(a));
}

// This read also writes: it moves the bots on, gives places to those who reached the target, may
// close the event and saves the profile. The rows are not sorted: the player comes first, then the
// opponents in stored order.
std::string GetEventLeaderboard(const LocalRequest& r) {
  const std::string eventId = r.Text("eventId");
  const bool completeIfNeed = r.Bool("completeIfNeed");
  UserData p = r.Load();
  std::optional<UserEventData> found = p.GetUserEvent(eventId);
  if (!found) return NoRecord();
  const EventsData& events = EventsDataLoader::EventsData();
  const EventData* event = EventsUtil::GetEvent(events, eventId);
  if (!event) {
    APIEventLeaderboardDataMessage a;
    a.Code = APIMessageCodes::USER_EVENT_REWARD_IS_EMPTY;
    return AnswerText(std::move(a));
  }
  // The record and its opponents are working copies; both go back into the profile just before the
  // save.
  UserEventData record = *found;
  std::vector<UserEventOpponentData> opponents =
      record.EventOpponentsData.value_or(std::vector<UserEventOpponentData>{});
  const bool bots = EventsBotsUtil::HasBotsConfigForEvent(EventsBotsDataLoader::EventsBotsData(), eventId);
  // Runs before places are given out, because the loop below compares the counters with the
  // target.
  if (bots)
    EventsBotsUtil::UpdateBotsState(EventsBotsDataLoader::EventsBotsData(), p, opponents, eventId, record.EndTime);

  std::vector<UserDataEventLeaderBoard> rows;
  UserDataEventLeaderBoard me;
  me.Id = p.Id;
  me.UserName = p.UserName;
  me.AvatarUrl = p.AvatarUrl;
  me.Counter = record.ActiveEventCounter;
  me.GoldAvatar = UserDataUtil::HasGoldAvatar(p);
  me.SavedPlace = record.SavedPlace;
  // The row is copied into the list, so a place the player gets in the loop must be written to
  // rows.front() as well as to the record.
  rows.push_back(me);

  const int prizes = static_cast<int>(event->eventRewards.size());
  const int target = event->targetAmount;
  for (UserEventOpponentData& o : opponents) {
    UserDataEventLeaderBoard row;
    std::optional<UserDataEventLeaderBoard> botRow = bots ? o.GetBotPlayerData() : std::nullopt;
    if (botRow) {
      row = *botRow;
      row.Counter = o.Counter;
    } else {
      row.Id = o.UserId;
      row.UserName = "Test user " + std::to_string(o.UserId);
      row.Counter = o.Counter;
    }
    // A place is given once, and only for a target of at least 1.
    if (target >= 1 && o.SavedPlace == 0 && o.Counter >= target) {
      // Only opponents' places are looked at here; the player's is handled below. With 3 prizes
      // and a player at the target, the first opponent to finish finds 1, 2, 3 free: the player
      // gets 1, the opponent 2. The next finds 1 and 3, leaves 1 to the player and gets 3.
      std::vector<int> free;
      for (int place = 1; place <= prizes; ++place)
        if (std::none_of(opponents.begin(), opponents.end(),
                         [place](const UserEventOpponentData& x) { return x.SavedPlace == place; }))
          free.push_back(place);
      if (!free.empty()) {
        if (record.ActiveEventCounter < target) {
          o.SavedPlace = free.front();
        } else {
          if (record.SavedPlace == 0) {
            record.SavedPlace = free.front();
            rows.front().SavedPlace = free.front();
          }
          free.erase(free.begin());
          // When nothing is left after the player's place, the opponent stays at 0.
          if (!free.empty()) o.SavedPlace = free.front();
        }
      }
    }
    // A bot keeps the place it finished on in every later read too.
    row.SavedPlace = o.SavedPlace;
    rows.push_back(row);
  }

  // Checked after the loop, so places given in this very read count. The loss is recorded as the
  // place after the last prize: 4 when there are 3 prizes.
  if (completeIfNeed && bots && record.SavedPlace == 0 && record.State != EventState::Complete &&
      EventsBotsUtil::IsAllRewardsTaken(EventsBotsDataLoader::EventsBotsData(), events, opponents, eventId)) {
    record.State = EventState::Complete;
    EventsUtil::UpdateLossStatistics(events, p, eventId, prizes + 1);
  }
  record.EventOpponentsData = std::move(opponents);
  p.SetUserEvent(record);
  r.Save(p);
  APIEventLeaderboardDataMessage a;
  a.Code = APIMessageCodes::OK;
  a.Content = std::move(rows);
  a.UserEvents = p.UserEvents;
  return AnswerText(std::move(a));
}

// The profile is saved whatever code the take returns.
std::string EventTakeReward(const LocalRequest& r) {
  const std::string eventId = r.Text("eventId");
  // A missing, null or unreadable place becomes 10.
  const int place = r.Has("place") ? r.Int("place", 10) : 10;
  UserData p = r.Load();
  APITakeEventRewardMessage a = EventsUtil::TakeEventReward(EventsDataLoader::EventsData(), p, eventId, place);
  // Counted only for a take that happened, so a repeated take (refused) does not count the
  // same result twice.
  if (a.Code == APIMessageCodes::OK &&
      EventsBotsUtil::HasBotsConfigForEvent(EventsBotsDataLoader::EventsBotsData(), eventId))
    EventsUtil::UpdateLossStatistics(EventsDataLoader::EventsData(), p, eventId, place);
  r.Save(p);
  return AnswerText(std::move(a));
}

}  // namespace

// The names must match the endpoint strings callers send, since the lookup is exact.
void AddEventHandlers(LocalHandlerTable& t) {
  t["event_activation"] = EventActivation;
  t["get_event_leaderboard"] = GetEventLeaderboard;
  t["event_take_reward"] = EventTakeReward;
}
