// In-process handlers of the season pass, money events and chest levels. Each loads the stored
// profile and stores it after its step, also when the answer carries an error code.
#include "client/DataLoaders.h"
#include "localserver/LocalServerHandlers.h"
#include "localserver/RequestHandlers.h"
#include "rules/MoneyEventsUtil.h"
#include "rules/SeasonPassUtil.h"

namespace {

// The callers of these do not read the answer; it says success.
std::string Done() { return CodeAnswer(APIMessageCodes::OK); }

// Load, change, store, answer.
template <class Step>
LocalHandler Stored(Step step) {
  // The step is captured by value, since the handler outlives this call. The step changes the
  // loaded profile in place and builds its answer from it; that text is returned only after the
  // save.
  return [step](const LocalRequest& r) {
    UserData p = r.Load();
    std::string answer = step(r, p);
    r.Save(p);
    return answer;
  };
}

}  // namespace

void AddSeasonPassHandlers(LocalHandlerTable& t) {
  // Missing fields read as index 0 and not the free reward. The index goes on unchecked here, and
  // the rule's own answer carries the result.
  t["season_pass_take_reward"] = Stored([](const LocalRequest& r, UserData& p) {
    return AnswerText(SeasonPassUtil::SeasonPassTakeReward(SeasonPassDataLoader::SeasonPassData(), p,
                                                           r.Int("rewardIndex", 0), r.Bool("freeReward", false)));
  });
  t["season_pass_take_safe"] =
      Stored([](const LocalRequest&, UserData& p) { return AnswerText(SeasonPassUtil::SeasonPassTakeSafe(p)); });
  t["season_pass_take_all_rewards"] = Stored([](const LocalRequest&, UserData& p) {
    return AnswerText(SeasonPassUtil::SeasonPassTakeAllRewards(SeasonPassDataLoader::SeasonPassData(), p));
  });
  // Only an available pass becomes active. Repeating the request, or sending it for a completed
  // pass, changes nothing and still answers OK.
  t["season_pass_activate"] = Stored([](const LocalRequest&, UserData& p) {
    if (p.UserSeasonPass && p.UserSeasonPass->State == static_cast<int>(SeasonPassState::Available))
      p.UserSeasonPass->State = static_cast<int>(SeasonPassState::Active);
    return Done();
  });
  // Unlike activation, this sets the state whatever it was before.
  t["season_pass_complete"] = Stored([](const LocalRequest&, UserData& p) {
    if (p.UserSeasonPass) p.UserSeasonPass->State = static_cast<int>(SeasonPassState::Complete);
    return Done();
  });
  t["season_pass_tutorial_watched"] = Stored([](const LocalRequest&, UserData& p) {
    if (p.UserSeasonPass) p.UserSeasonPass->TutorialWatched = true;
    return Done();
  });
  // Records the current stick count as the one last shown: with 35 sticks and 20 shown before,
  // both are 35 afterwards.
  t["update_lase_showed_season_pass"] = Stored([](const LocalRequest&, UserData& p) {
    if (p.UserSeasonPass) p.UserSeasonPass->LastShowedMagicSticks = p.UserSeasonPass->MagicSticks;
    return Done();
  });
  t["money_event_take_reward"] = Stored([](const LocalRequest& r, UserData& p) {
    return AnswerText(
        MoneyEventsUtil::TakeMoneyEventReward(MoneyEventsDataLoader::MoneyEventsData(), p, r.Text("eventId")));
  });
  t["money_event_screen_showed"] = Stored([](const LocalRequest& r, UserData& p) {
    // The optional holds a copy of the event, so the change reaches the profile only through
    // SetUserMoneyEvent. An unknown event id changes nothing and still answers OK.
    if (std::optional<UserMoneyEventData> e = p.GetUserMoneyEvent(r.Text("eventId"))) {
      e->ScreenShowed = 1;
      p.SetUserMoneyEvent(*e);
    }
    return CodeAnswer(APIMessageCodes::OK);
  });
  // Activation answers a plain OK code, while the three chest requests below return the record
  // their rule builds.
  t["chest_levels_activate"] = Stored([](const LocalRequest&, UserData& p) {
    RequestHandlers::ChestLevelsActivate(p);
    return CodeAnswer(APIMessageCodes::OK);
  });
  t["chest_levels_update"] =
      Stored([](const LocalRequest&, UserData& p) { return AnswerText(RequestHandlers::ChestLevelsUpdate(p)); });
  t["chest_levels_unlock"] =
      Stored([](const LocalRequest&, UserData& p) { return AnswerText(RequestHandlers::ChestLevelsUnlock(p)); });
  t["chest_levels_get_reward"] =
      Stored([](const LocalRequest&, UserData& p) { return AnswerText(RequestHandlers::ChestLevelsGetReward(p)); });
}
