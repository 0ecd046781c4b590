// The two purchase popups on a screen registry of their own, over the in-process server with
// a signed-in player.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "inprocess/LocalServerFixture.h"
#include "level/LevelLaunch.h"
#include "level/BuyBoosterPopups.h"
#include "shell/Screens.h"

namespace purchase_test {

using inprocess_test::LocalServerTest;

// Base for tests that drive the popups through the server. GoogleTest builds a new fixture for
// each test, so the counters and pack choices in `launch` start afresh.
class PopupTest : public LocalServerTest {
 public:
  void SetUp() override {
    LocalServerTest::SetUp();
    // The tests read what a purchase counted or switched on from this `launch`, so it is put in
    // place before the popups are made.
    GameFlowServices::level = &launch;
    registry = engine::GameObject::Create("Screens")->AddComponent<Screens>();
    // These plain screens are where a press or an answer leads: the bank when coins are short, the
    // other two after a purchase.
    for (ScreenType t : {ScreenType::Bank, ScreenType::MainGame, ScreenType::PlayMeta}) Add(t, "ScreenBase");
    booster = Add(ScreenType::BuyBooster, "BuyBoosterPopup")->GetComponent<BuyBoosterPopup>();
    pack = Add(ScreenType::BuyStartBonus, "BuyStartBonusPopup")->GetComponent<BuyStartBonusPopup>();
    Step();
    Login();
  }
  engine::GameObject* Add(ScreenType type, const std::string& component) {
    return engine::Instantiate(*engine::Template::FromText(R"({"name": ")" + ScreenTypeName(type) + R"(", "components": [{"type": "CanvasGroup"}, {"type": ")" +
                 component + R"(", "screenType": ")" + ScreenTypeName(type) +
                 R"(", "destroyParent": false}, {"type": "ScreenAnimator"}], "children": [{"name": "Content"}]})",
                                                           "test"));
  }
  // Sets the stored wallet and the client's copy alike; the popup checks one and the server
  // charges the other.
  void Coins(int coins) {
    Edit([&](UserData& p) { p.Wallet->MoneyAmount = coins; });
    UserDataManager::UserData().Wallet->MoneyAmount = coins;
  }
  ScreenType Current() const { return registry->CurrentScreen(); }
  // Runs `during` while another request holds the queue, so that what it posts waits for it.
  void WhileQueued(const std::function<void()>& during) {
    // Set only after `during` has returned, so an idle moment before the callback cannot end the
    // wait.
    bool ran = false;
    net->Post<APIMessage>("update_live_timer", FormData{}, [&](const APIMessage&) {
      during();
      ran = true;
    });
    ASSERT_TRUE(StepUntilIdle([&] { return ran && net->TransfersInFlight() == 0; }));
    // The condition never holds, so this simply steps on to give late answers time to land.
    StepUntilIdle([] { return false; }, 60);
  }

  LevelLaunch launch;
  Screens* registry = nullptr;
  BuyBoosterPopup* booster = nullptr;
  BuyStartBonusPopup* pack = nullptr;
};

}  // namespace purchase_test
