/*
 * Carries a won level from the server request to the screen that follows it. The answer is first
 * adopted into the profile and the shared reward state, then its coin amount starts the final
 * blast, whose end callback shows the rewards. Three flags let the request, the blast and the
 * ending each happen once. The event counts are sent and cleared before the blast adds its own to
 * the same map, so the two requests of a level don't report the same items twice.
 */
#include "level/LevelCompleteController.h"

#include "level/StartBonuses.h"

#include <utility>

#include "client/GameFlowServices.h"
#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/io/Record.h"
#include "field/GameParameters.h"
#include "level/FinalBlast.h"
#include "level/GameController.h"
#include "level/GoalsList.h"
#include "level/LevelEvents.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "protocol/APIPaths.h"
#include "protocol/FormData.h"
#include "rules/UserDataUtil.h"
#include "shell/RewardItemsAnimationController.h"
#include "shell/Screens.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(LevelCompleteController, "LevelCompleteController");

// A kind without an enum name is left out. The comma test looks at the text written so far rather
// than the loop position, so a skipped first kind leaves no stray comma; an empty map gives {}.
std::string LevelCompleteController::EventEntitiesJson(const std::map<EventEntityType, int>& counts) {
  std::string out = "{";
  for (const auto& [kind, count] : counts) {
    auto name = engine::fields::EnumName(kind);
    if (!name) continue;
    if (out.size() > 1) out += ',';
    out += '"';
    out += *name;
    out += "\":" + std::to_string(count);
  }
  return out + "}";
}

// Grows once ShowRewards has stored the skip bonus. With 120 coins from the goals, a skip bonus of
// 30 and 100 already granted by the first answer, LevelReward is 150 and BonusCoinsAmount 50.
int LevelCompleteController::LevelReward() const {
  return (game ? game->Goals().GetCoinsAmount() : 0) + skipBonusAmount;
}

void LevelCompleteController::LevelCompleteServer() {
  if (requestSent) return;
  requestSent = true;
  UserDataManager* users = UserDataManager::Instance();
  if (users && users->HasProfile()) CompletedLevelId = UserDataUtil::GetLevelIdToRun(UserDataManager::UserData());
  // Must come before the counts are turned into JSON, or the win itself would be missing from the
  // request.
  LevelEvents::CountEventEntity(eventEntities, EventEntityType::LevelComplete, 1);
  FormData data;
  data.Set("event_entities", EventEntitiesJson(eventEntities));
  if (game && game->BonusLevel()) data.Set("bonus_amount", game->Goals().GetCoinsAmount());
  // The streak cheat belongs to the developer tools, which are not in this scene.
  data.Set("stack_bonus_override_by_cheat", false);
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) net = NetworkHelper::Create();
  // The answer may arrive after this component is gone; the reference then yields null and the
  // answer is dropped.
  engine::Ref<LevelCompleteController> self(this);
  net->Post<APILevelCompleteMessage>(std::string(APIPaths::LEVEL_COMPLETE), std::move(data),
                                     [self](const APILevelCompleteMessage& answer) {
                                       if (LevelCompleteController* me = self.Get()) me->LevelCompleteResponse(answer);
                                     });
  // Counted for this request, whatever its answer.
  eventEntities.clear();
}

void LevelCompleteController::LevelCompleteResponse(const APILevelCompleteMessage& answer) {
  if (answer.Code != APIMessageCodes::OK) {
    // The win stays on the board; the player leaves through the exit button.
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), answer.ToString(), "", {});
    return;
  }
  // The argument is evaluated first, so profile, rewards and coin amount are all in place before
  // the blast begins.
  StartFinalBlast(AdoptAnswer(answer));
}

int LevelCompleteController::AdoptAnswer(const APILevelCompleteMessage& answer) {
  UserDataManager* users = UserDataManager::Instance();
  int coins = 0;
  if (users && users->HasProfile()) {
    UserData& profile = UserDataManager::UserData();
    profile.GameLevel = answer.GameLevel;
    // Wallet, lives and boosters keep their old value when the answer lacks them; money events,
    // season pass and chest levels are overwritten either way.
    if (answer.Wallet) profile.Wallet = answer.Wallet;
    if (answer.Live) profile.Live = answer.Live;
    users->SetUserEvents(answer.UserEvents, true);
    profile.UserMoneyEvents = answer.UserMoneyEvents;
    profile.UserSeasonPass = answer.UserSeasonPass;
    // Read before the boosters are replaced below, since the old value is compared with the new
    // streak: an old LastWinStack of 2 and a new WinStack of 3 set both flags.
    const int lastWinStack = profile.Boosters ? profile.Boosters->LastWinStack : 0;
    if (answer.UserBoosters) profile.Boosters = answer.UserBoosters;
    profile.UserChestLevels = answer.UserChestLevels;
    if (profile.Boosters && lastWinStack < profile.Boosters->WinStack)
      winStackedIncreased = StreakDisplay::winStackedIncreased = true;
  }
  if (answer.Rewards)
    for (const RewardData& reward : *answer.Rewards) {
      if (GameFlowServices::rewards) GameFlowServices::rewards->AddReward(reward.reward, reward.rewardAmount, -1);
      if (reward.reward == RewardType::Gold) coins = reward.rewardAmount;
    }
  // A missing list becomes an empty one, so nothing from an earlier level remains.
  eventEntitiesAmount = answer.EventEntitiesAmount.value_or(std::vector<EventEntitiesData>{});
  x2WasActive = answer.X2WasActive;
  RewardItemsAnimationController::SetEventEntities(eventEntitiesAmount);
  RewardItemsAnimationController::X2WasActive() = x2WasActive;
  eventRewards = answer.EventRewards.value_or(std::vector<EventRewardsData>{});
  if (GameFlowServices::analytics && users && users->HasProfile()) {
    const UserData& profile = UserDataManager::UserData();
    GameFlowServices::analytics->GetGold(users->UserId(), UserDataManager::Platform(), coins,
                                         profile.Wallet ? profile.Wallet->MoneyAmount : 0, "game_level");
  }
  // BonusCoinsAmount subtracts this later, so that the bonus request asks just for coins not yet
  // granted.
  levelCompleteCoinsAmount = coins;
  if (GameFlowServices::offers)
    GameFlowServices::offers->UpdateReceivedOffersData(answer.ReadyToStartOffers.value_or(std::vector<Offer>{}),
                                                       answer.PendingOffers.value_or(std::vector<Offer>{}));
  return coins;
}

void LevelCompleteController::StartFinalBlast(int coins) {
  if (finalBlastStarted) return;
  finalBlastStarted = true;
  GameField* field = game ? game->ActiveGameField() : nullptr;
  if (!field || !board) {
    engine::Log("Level end: no field part for the final blast; the level ends as it stands");
    // No blast was created on this path, so skipBonusAmount keeps the value it had.
    ShowRewards();
    return;
  }
  FinalBlast* blast = gameObject()->AddComponent<FinalBlast>();
  blast_ = blast;
  // What the blast counts goes to the level-complete screen's "level_bonus".
  blast->events = &eventEntities;
  engine::Ref<GameController> g(game);
  blast->fadeOutField = [g] {
    if (GameController* c = g.Get()) c->FieldDisappear();
  };
  // Runs after the event map and the fade are wired, and before Run, so the hook receives a blast
  // that is set up but not started.
  if (prepareBlast) prepareBlast(*blast);
  engine::Ref<LevelCompleteController> self(this);
  blast->Run(game->Goals(), *board, *field, coins, [self] {
    if (LevelCompleteController* me = self.Get()) me->ShowRewards();
  });
}

void LevelCompleteController::StopFinalBlastMusic() {
  if (SoundSheduler* sounds = SoundSheduler::Instance()) sounds->StopSound(FinalBlast::kMusic, false);
}

void LevelCompleteController::ShowRewards() {
  if (finalBlastDone) return;
  finalBlastDone = true;
  // Has to precede showing the screen, which reads LevelReward and BonusCoinsAmount as it opens.
  if (FinalBlast* blast = blast_.Get()) skipBonusAmount = blast->SkipBonusAmount();
  // The next screen's delays and tweens should not inherit a changed speed.
  GameParameters::Instance().timeScale = 1;
  if (Screens* screens = Screens::Instance(); screens && screens->GetScreen(ScreenType::GameLevelComplete))
    screens->ShowScreen(ScreenType::GameLevelComplete, true);
  else if (loadMeta) loadMeta();
}
