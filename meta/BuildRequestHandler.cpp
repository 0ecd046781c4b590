/*
 * Posts the build request and plays out its answer. Response first adopts the new profile parts,
 * since the level and price it works with are read from them, then queues rewards and starts
 * coroutines that run side by side. Counted from the answer, the building point shows at 1 s, the
 * glow at 1.5 s, and with a chest the flight at 2.5 s and the reward screen at 3 s. Each step
 * leaves a mark in `timeline`.
 */
#include "meta/BuildRequestHandler.h"

#include <cstdio>

#include "client/DataLoaders.h"
#include "client/NetworkHelper.h"
#include "client/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "meta/BuildButton.h"
#include "meta/BuildingSpawnPoint.h"
#include "meta/MetaController.h"
#include "shell/RewardItemsAnimationController.h"
#include "meta/MetaRules.h"
#include "meta/MetaView.h"
#include "platform/analytics/AnalyticsUtil.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "rules/BuildingsUtil.h"
#include "rules/UserDataUtil.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(BuildRequestHandler, "BuildRequestHandler");

void BuildRequestHandler::Mark(const std::string& what) {
  char at[32];
  std::snprintf(at, sizeof at, "@%.2f", engine::Time::GameTime() - answeredAt_);
  timeline.push_back(what + at);
}

void BuildRequestHandler::Build(int index) {
  buildingIndex = index;
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) return;
  FormData form;
  form.Set("buildingIndex", FormValue(static_cast<int64_t>(index)));
  // The answer may come after the spot is destroyed; the ref then yields null and the answer is
  // dropped.
  engine::Ref<BuildRequestHandler> self(this);
  net->Post<APIBuildMessage>(std::string(APIPaths::BUILD), std::move(form), [self](const APIBuildMessage& answer) {
    if (BuildRequestHandler* h = self.Get()) h->Response(answer);
  });
}

void BuildRequestHandler::Response(const APIBuildMessage& answer) {
  answeredAt_ = engine::Time::GameTime();
  timeline.clear();
  BuildingSpawnPoint* spot = GetComponent<BuildingSpawnPoint>();
  UserDataManager* users = UserDataManager::Instance();
  // A failed build leaves the profile untouched. The tap has hidden the button, so the spot checks
  // again whether to show it.
  if (answer.Code != 200 || !users || !users->HasProfile()) {
    Mark("failed " + std::to_string(answer.Code));
    if (spot) spot->CheckBuildButton();
    return;
  }
  UserData& profile = UserDataManager::UserData();
  // A part the answer leaves out keeps its present value.
  if (answer.Live) profile.Live = answer.Live;
  if (answer.UserWallet) profile.Wallet = answer.UserWallet;
  if (answer.Boosters) profile.Boosters = answer.Boosters;
  if (answer.UserBuildings) profile.Buildings = answer.UserBuildings;
  if (answer.UserFortuneWheel) profile.FortuneWheel = answer.UserFortuneWheel;
  // Copied because a later Build overwrites the field while the coroutines below are still
  // waiting; they receive this index by value.
  int index = buildingIndex;
  using Queue = RewardItemsAnimationController;
  if (answer.Rewards)
    for (const RewardData& r : *answer.Rewards) Queue::AddReward(r.reward, r.rewardAmount, index);
  bool chest = answer.ChestRewards && !answer.ChestRewards->empty();
  // Chest rewards are queued with -1 in place of a building index, which sets them apart from the
  // rewards of this building.
  if (chest)
    for (const RewardData& r : *answer.ChestRewards) Queue::AddReward(r.reward, r.rewardAmount, -1);
  int location = profile.MetaLevel;
  // Read after the buildings are adopted, so it is the level just reached: going from 1 to 2 at a
  // price of 3 queues -3 stars for level 2.
  int level = BuildingsUtil::GetBuildingLevel(profile, index);
  int price = PriceOfLevel(BuildingsPriceDataLoader::BuildingsPriceData(), location, level);
  Queue::AddReward(RewardType::Star, -price, index);
  Queue::ShowBuildingRewards(index);
  Mark("rewards");
  // Queued after the first ShowBuildingRewards on purpose of timing: ShowBuildingRewardLater makes
  // the second call that shows it.
  Queue::AddReward(RewardType::BuildingPoint, 1, index);
  users->SendDataUpdatedEvent();
  const std::string userId = users->UserId(), platform = UserDataManager::Platform();
  AnalyticsUtil::BuildUp(userId, platform, index, level, location);
  const int spins = profile.FortuneWheel ? profile.FortuneWheel->SpinsAmount : 0;
  AnalyticsUtil::GetSpin(userId, platform, 1, spins - 1, location, index, level);
  StartCoroutine(ShowBuildingRewardLater(index));
  StartCoroutine(ShowGlowLater(index, level == BuildingsUtil::GetMaxBuildingLevel(location)));
  // With a chest, completion is not handled here; ShowChestReward takes over the end of the
  // sequence.
  if (chest) {
    StartCoroutine(ShowChestReward(*answer.ChestRewards));
  } else if (UserDataUtil::LevelIsComplete(profile)) {
    Mark("celebration");
    if (MetaController* c = MetaController::Instance()) c->LevelComplete(2);
  }
}

engine::Task BuildRequestHandler::ShowBuildingRewardLater(int index) {
  co_await engine::WaitForSeconds(1.0f);
  RewardItemsAnimationController::ShowBuildingRewards(index);
  Mark("building point");
  if (UserDataManager* users = UserDataManager::Instance(); users && users->HasProfile()) users->SendDataUpdatedEvent();
}

engine::Task BuildRequestHandler::ShowGlowLater(int index, bool maxLevel) {
  co_await engine::WaitForSeconds(1.5f);
  if (MetaView* view = MetaView::Instance()) view->ShowBuildingGlow(index, maxLevel);
  Mark(maxLevel ? "glow max" : "glow");
}

// Takes the rewards by value: the coroutine outlives Response, and with it the answer the list
// came from.
engine::Task BuildRequestHandler::ShowChestReward(std::vector<RewardData> rewards) {
  MetaController* c = MetaController::Instance();
  // Stays set through both waits, 3 s in all, and is cleared just before the reward screen is
  // requested.
  if (c) c->modeChangeInProcess = true;
  co_await engine::WaitForSeconds(2.5f);
  Mark("chest flies");
  // The location's chest flies from the spot's build button; its rewards are queued already.
  if (Screens* s = Screens::Instance())
    if (auto* chest = dynamic_cast<IChestRewardScreen*>(s->GetScreen(ScreenType::RewardScreen))) {
      // Without a button the chest starts from the position of the Screens object.
      BuildingSpawnPoint* spot = GetComponent<BuildingSpawnPoint>();
      BuildButton* button = spot ? spot->buildButton.Get() : nullptr;
      chest->SetAddRewardsToAnimationController(false);
      chest->ShowChestFly("LocationComplete", button ? button->transform()->position() : s->transform()->position());
    }
  co_await engine::WaitForSeconds(0.5f);
  // Looked up again, since the controller found before the waits may be gone by now.
  if ((c = MetaController::Instance())) c->modeChangeInProcess = false;
  Mark("reward screen");
  if (Screens* s = Screens::Instance()) s->ShowScreen(ScreenType::RewardScreen, std::any(rewards), true);
  // Without a reward screen of its own the meta gives the rewards here and moves on.
  if (!Screens::Instance() || !Screens::Instance()->GetScreen(ScreenType::RewardScreen)) {
    RewardItemsAnimationController::ShowReward(0);
    if (UserDataManager::Instance() && UserDataUtil::LevelIsComplete(UserDataManager::UserData()))
      if ((c = MetaController::Instance())) c->LevelComplete(0);
  }
}
