/*
 * Gives a demo player's profile to the booster buttons on the first frame and opens the hammer's
 * purchase popup at showFrame, which by default comes later, so the profile is already in place.
 */
#include "harness/scenes/BoosterPopupDemo.h"

#include <any>

#include "client/UserDataManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "level/Boosters.h"
#include "protocol/UserData.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(BoosterPopupDemo, "BoosterPopupDemo");

void UseBoosterDemoProfile(const UserData& profile) {
  UserDataManager* users = UserDataManager::Instance();
  if (!users) users = UserDataManager::Create();
  // An existing profile is kept, and the buttons then show its counts instead of those passed in.
  if (!users->HasProfile()) users->SetUserData(profile);
  for (auto* l : engine::SceneManager::FindObjectsOfType<GameBoosterUpdateListener>()) {
    l->UpdateUnlockState();
    l->UpdateBoostersCount(0);
  }
}

void BoosterPopupDemo::Update() {
  ++frame_;
  if (frame_ == 1) {
    UserData p;
    p.GameLevel = 18;  // the horizontal line opens at 19
    p.Wallet = UserWallet{};
    p.Wallet->MoneyAmount = 2500;
    p.Boosters = UserBoosters{};
    p.Boosters->HammerBooster = 0;  // its button opens the popup
    p.Boosters->HandBooster = 2;
    p.Boosters->VerticalLineBooster = 1;
    p.Boosters->HorizontalLineBooster = 3;
    UseBoosterDemoProfile(p);
  }
  if (frame_ == showFrame)
    if (Screens* screens = Screens::Instance())
      screens->ShowScreen(ScreenType::BuyBooster, std::any(BoosterType::Hammer), true);
}
