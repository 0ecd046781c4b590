// The meta's counters once every reward has landed: each shows the profile's value.
#pragma once

#include <gtest/gtest.h>

#include "client/UserDataManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "shell/ProfileWidgets.h"
#include "shell/RewardItemsAnimationController.h"
#include "shell/StringExtend.h"

// Compares the scene's coin and star texts with the wallet, after checking that the reward queue
// and the list of animated rewards are empty, since a reward still on its way may leave a counter
// behind the profile.
inline void ExpectCountersShowTheProfile() {
  EXPECT_EQ(RewardItemsAnimationController::RewardsAmount(), 0) << "nothing left in the queue";
  EXPECT_EQ(RewardItemsAnimationController::AnimatedRewards().size(), 0u) << "nothing in the air";
  const UserData& p = UserDataManager::UserData();
  int seen = 0;
  for (auto* c : engine::SceneManager::FindObjectsOfType<CurrentPlayerCoinsText>(true)) {
    ++seen;
    EXPECT_EQ(c->text()->text, StringExtend::FormatThousands(p.Wallet->MoneyAmount)) << "coins";
  }
  for (auto* c : engine::SceneManager::FindObjectsOfType<CurrentPlayerStarsText>(true))
    EXPECT_EQ(c->text()->text, StringExtend::FormatThousands(p.Wallet->StarsAmount)) << "stars";
  // The loops above would pass in a scene without counters, so at least one coin text must be
  // found.
  EXPECT_GT(seen, 0) << "the scene shows the coins";
}
