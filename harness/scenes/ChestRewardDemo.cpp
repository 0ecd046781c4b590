/*
 * Sends a fixed set of rewards to the reward screen at one frame, then watches the screen's state
 * and starts the opening once the chest is ready.
 */
#include "harness/scenes/ChestRewardDemo.h"

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "liveops/chest/RewardScreen.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(ChestRewardDemo, "ChestRewardDemo");

void ChestRewardDemo::Update() {
  Screens* screens = Screens::Instance();
  auto* screen = screens ? dynamic_cast<RewardScreen*>(screens->GetScreen(ScreenType::RewardScreen)) : nullptr;
  if (!screen) {
    // Frames are counted here too, which limits the message to one.
    if (frames_++ == 0) engine::Log("Chest reward demo: no reward screen in this scene");
    return;
  }
  if (++frames_ == showFrame)
    screens->ShowChestReward({{RewardType::Gold, 2000}, {RewardType::EndlessLives, 240}, {RewardType::SpinPoint, 2},
                              {RewardType::BoosterHammer, 1}},
                             chestId, {0, -6, 0}, false);
  // opened_ keeps StartOpenChest to a single call.
  if (!opened_ && screen->currentState == RewardScreen::ShowState::ChestOpen) {
    opened_ = true;
    screen->StartOpenChest();
  }
}
