// The screen over every visit to another player's location: the player's name and avatar,
// the buttons to draw another target or leave, the shovels and coins of a steal, and the
// result, after which a tap reloads the meta scene.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "protocol/UserData.h"
#include "shell/ScreenBase.h"

class AvatarLoader;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The avatar of the visited player: top left while the visit runs, easing to the top centre
// with the result.
class OtherPlayerAvatarPanel : public engine::Component {
 public:
  engine::Ref<AvatarLoader> avatarLoader;
  template <class V>
  void Fields(V& v) {
    v("avatarLoader", avatarLoader);
  }
  bool animate = false;
  engine::Vector2 targetPosition;
  void DefaultView();
  void ResultView() { animate = true; }
  void LoadAvatar(const std::string& url);
  void Update() override;
};

class OtherPlayerScreen : public ScreenBase {
 public:
  engine::Ref<engine::Text> usernameText, coinsReward, resultText1;
  engine::Ref<engine::GameObject> coinsRewardContainer, noCoinsReward, coinsRewardHighlight, shovelsContainer;
  std::vector<engine::Ref<engine::GameObject>> shovels;
  engine::Ref<OtherPlayerAvatarPanel> avatarPanel;
  engine::Ref<engine::GameObject> tapToOpen, buttons, shield;
  engine::Ref<engine::Button> randomButton, friendsButton, closeButton;

  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("usernameText", usernameText);
    v("coinsRewardContainer", coinsRewardContainer);
    v("coinsReward", coinsReward);
    v("noCoinsReward", noCoinsReward);
    v("coinsRewardHighlight", coinsRewardHighlight);
    v("resultText1", resultText1);
    v("shovelsContainer", shovelsContainer);
    v("shovels", shovels);
    v("avatarPanel", avatarPanel);
    v("tapToOpen", tapToOpen);
    v("buttons", buttons);
    v("randomButton", randomButton);
    v("friendsButton", friendsButton);
    v("closeButton", closeButton);
    v("shield", shield);
  }

  bool interactable = false;
  bool buttonsHidden = true;
  bool resultShow = false;
  UserDataPreview userData;
  std::vector<bool> shovelShown;
  int reloads = 0;  // reloads asked by a tap on the result

  using ScreenBase::Show;
  void Show(const std::any& data) override;
  void Hide() override;
  void ShowButtons();
  void HideButtons();
  void UpdateShovelsVisibility(int availableCount);
  void HideShovels() { UpdateShovelsVisibility(0); }
  void ShowCoinsReward(int reward);
  void ShowResult(const std::string& username, int rewardAmount, bool attack);
  void EnableInteractable();
  void ShowShieldAnimation();

  void Awake() override;
  void Update() override;

 private:
  engine::Task ShowShovels();
  void SetButtonsShown(bool shown);
};
