// The meta screen's friends button (queues the friends leaderboard popup, LeaderboardPopup with
// the data 1) and invite button (on the mobile builds with a social session, shares the game's
// store page through the share dialog with the title "Gemvale" and the text "Join!").
#pragma once

#include <string>

#include "client/UserDataManager.h"
#include "shell/ButtonComponent.h"

// "Id: " id ", name: " name ", photo: " photo.
std::string ToString(const UserFriendData& f);

class ShowFriendsButton : public ButtonComponent {
 public:
  void OnClick() override;
};

class InviteButton : public ButtonComponent {
 public:
  void OnClick() override;
  // The store page the invite shares in this build; "" where there is none.
  static std::string StorePageUrl();
};
