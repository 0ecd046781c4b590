/*
 * Posts the login and turns the answer into the state the rest of the start-up reads. Load sends
 * the request and passes the answer to Apply, which checks the code, then the content, and only
 * then installs the profile. Done is called only after Apply returns true, so a failed login
 * leaves the step unfinished.
 */
#include "platform/LoginLoader.h"

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/analytics/AnalyticsUtil.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "client/GameFlowServices.h"
#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "shell/Launcher.h"

ENGINE_COMPONENT(LoginLoader, "LoginLoader");

bool LoginLoader::Apply(const APILoginMessage& answer, bool startup, std::function<void()> repeat) {
  if (answer.Code != APIMessageCodes::OK) {
    engine::Log("Login error: " + answer.ToString());
    // This branch passes an empty callback, so even a given repeat is not offered for an error
    // code.
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), answer.ToString(), "", {});
    return false;
  }
  UserData profile;
  std::string error;
  if (!answer.HasContent() || !answer.ReadContent(profile, &error)) {
    engine::Log("Login error: the answer holds no readable profile: " + (error.empty() ? "no content" : error));
    // The next answer may read: the player asks for it again.
    const std::string button = repeat ? ServerServices::Localize("Repeat") : "";
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), ServerServices::Localize("technical_work"),
                                      button, std::move(repeat));
    return false;
  }
  UserDataManager* users = UserDataManager::Instance();
  if (!users) users = UserDataManager::Create();
  // The profile is moved away here, so the code below reads the player back through
  // UserDataManager::UserData().
  users->SetUserData(std::move(profile));
  if (startup) {
    users->UpdateUserSettings();
    if (answer.CrysConvertation)
      if (Launcher* launcher = Launcher::Instance()) launcher->showCrysConvertation = true;
  }
  // An answer without offer lists hands over empty ones.
  if (GameFlowServices::offers)
    GameFlowServices::offers->UpdateReceivedOffersData(answer.ReadyToStartOffers.value_or(std::vector<Offer>{}),
                                                       answer.PendingOffers.value_or(std::vector<Offer>{}));
  const UserData& p = UserDataManager::UserData();
  if (startup) AnalyticsUtil::SessionStarted(p);
  else AnalyticsUtil::StartProductAnalytics(std::to_string(p.Id));
  engine::Log("Login: player " + std::to_string(p.Id) + " at level " + std::to_string(p.GameLevel) + ", location " +
              std::to_string(p.MetaLevel));
  return true;
}

void LoginLoader::Load() {
  Loader::Load();
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) net = NetworkHelper::Create();
  engine::Ref<LoginLoader> self(this);
  net->Post<APILoginMessage>(std::string(APIPaths::LOGIN), [self](const APILoginMessage& answer) {
    // A repeat runs the whole of Load again, posting a new login. The Ref is checked on each use
    // because the loader may be gone when the answer or the press arrives.
    auto repeat = [self] {
      if (LoginLoader* me = self.Get()) me->Load();
    };
    if (!Apply(answer, true, repeat)) return;
    if (LoginLoader* me = self.Get()) me->Done();
  });
}
