/*
 * Runs the start of a level as a chain: a press posts the request, the answer updates the profile,
 * the updated profile names the level, and that level's file is read and completed before the
 * curtain loads the scene. startRequestInProcess stays set along the chain and is cleared when the
 * level has been read or in Failed. The callbacks hold a Ref to the component and do nothing once
 * it is gone, since an answer may arrive after its scene was left.
 */
#include "client/LevelStartRequestManager.h"

#include <memory>
#include <utility>

#include "client/DataLoaders.h"
#include "client/GameFlowServices.h"
#include "client/LevelsDataManager.h"
#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "rules/LevelsUtils.h"
#include "rules/UserDataUtil.h"

namespace {

bool StartBoosterSelected(int index) {
  return GameFlowServices::level && GameFlowServices::level->StartBoosterSelected(index);
}

}  // namespace

void LevelStartRequestManager::LevelStartRequest() {
  if (startRequestInProcess) return;
  startRequestInProcess = true;
  FormData data;
  data.Set("startBonuses1", StartBoosterSelected(0));
  data.Set("startBonuses2", StartBoosterSelected(1));
  data.Set("startBonuses3", StartBoosterSelected(2));
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) net = NetworkHelper::Create();
  engine::Ref<LevelStartRequestManager> self(this);
  net->Post<APIStartLevelMessage>(std::string(APIPaths::LEVEL_START), std::move(data),
                                  [self](const APIStartLevelMessage& answer) {
                                    if (LevelStartRequestManager* m = self.Get()) m->LevelStartResponse(answer);
                                  });
}

void LevelStartRequestManager::LevelStartResponse(const APIStartLevelMessage& answer) {
  if (answer.Code != APIMessageCodes::OK) {
    Failed(answer.ToString());
    return;
  }
  UserDataManager* manager = UserDataManager::Instance();
  if (!manager || !manager->HasProfile()) {
    Failed("no profile to start a level with");
    return;
  }
  UserData& profile = UserDataManager::UserData();
  // Only the parts that the answer carries are copied; an absent one leaves the profile's own
  // value in place.
  if (answer.Live) profile.Live = answer.Live;
  if (answer.Boosters) profile.Boosters = answer.Boosters;
  manager->SetUserEvents(answer.UserEvents, true);
  if (answer.SeasonPass) profile.UserSeasonPass = answer.SeasonPass;
  // An absent offer list is handed on as an empty one.
  if (GameFlowServices::offers)
    GameFlowServices::offers->UpdateReceivedOffersData(answer.ReadyToStartOffers.value_or(std::vector<Offer>{}),
                                                       answer.PendingOffers.value_or(std::vector<Offer>{}));
  // Asked after the copies above, so the choice of the level sees the profile as the answer left
  // it.
  PlayLevel(UserDataUtil::GetLevelIdToRun(profile));
}

void LevelStartRequestManager::PlayLevel(const std::string& levelId) {
  engine::Ref<LevelStartRequestManager> self(this);
  LevelsDataManager::GetLevelData(
      levelId,
      [self, levelId](GameFieldSaveData level) {
        LevelStartRequestManager* m = self.Get();
        if (!m) return;
        m->startRequestInProcess = false;
        const MovesData& moves = MovesDataLoader::MovesData();
        // The limit and the hard flag come from the moves file, whatever the level file held. Both
        // are written before the record is moved from below.
        level.levelGoals.movesCount = LevelsDataManager::GetMovesAmount(levelId, moves);
        level.levelGoals.hard = LevelsUtils::LevelIsHard(levelId, moves);
        if (GameFlowServices::level)
          GameFlowServices::level->SetLevelToPlay(std::make_shared<GameFieldSaveData>(std::move(level)));
        if (GameFlowServices::analytics && UserDataManager::Instance() && UserDataManager::Instance()->HasProfile()) {
          UserDataManager* manager = UserDataManager::Instance();
          const UserData& profile = UserDataManager::UserData();
          GameFlowServices::analytics->LevelStart(
              manager->UserId(), UserDataManager::Platform(), profile.GameLevel, StartBoosterSelected(0),
              StartBoosterSelected(1), StartBoosterSelected(2),
              GameFlowServices::level ? GameFlowServices::level->TryCount() : 0, manager->LivesAmount());
        }
        // Comes last: the record to play has to be in place before the scene that plays it is
        // asked for.
        if (GameFlowServices::curtain) GameFlowServices::curtain->LoadSceneAfterItems(kGameScene);
      },
      [self](const std::string& message) {
        if (LevelStartRequestManager* m = self.Get()) m->Failed(message);
      });
}

void LevelStartRequestManager::Failed(const std::string& message) {
  // Cleared on each failure path, or the next press would be ignored by the check in
  // LevelStartRequest.
  startRequestInProcess = false;
  ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), message, "", {});
}
