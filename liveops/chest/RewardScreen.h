// The chest reward screen: a chest flies in from where it was earned, a tap opens it, its
// rewards fly out to a row of places, a tap sends them and the chest away, and the game goes on
// to the main meta screen (or the fortune wheel, or the location-complete sequence) where the
// queued rewards fly to their counters.
//
//   None (shown) -> ChestOpen (the chest landed; a tap opens it) -> RewardsShow (icons out;
//   after 1.5 + 0.15 n s a tap closes) -> closing -> RewardGiveComplete
//
// A chest with nothing in it opens to an empty row and is closed by a tap like any other, so
// the screen never keeps the input.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "protocol/RewardData.h"
#include "shell/ScreenBase.h"
#include "shell/ShellServices.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class ChestRewardItem;
class ChestView;
class CurrentPlayerStarsText;
class KeyAnimation;

class RewardScreen : public ScreenBase, public IChestRewardScreen {
 public:
  enum class ShowState { None = -1, ChestOpen = 1, RewardsShow = 2 };

  ShowState currentState = ShowState::None;
  engine::Ref<engine::Text> tapToOpenText;
  // Holds one group of places per number of rewards: a group with k children places k rewards.
  engine::Ref<engine::RectTransform> itemsLayout;
  std::vector<RewardData> rewardsData;
  std::vector<engine::Ref<ChestRewardItem>> rewards;
  bool tapTextIsOpen = false;
  bool interactable = false;
  engine::Ref<ChestView> chestView;
  std::string chestId;
  bool addRewardsToAnimationController = false;
  // The player's stars, shown while the screen is up (its animation's bool "ShowCrys").
  engine::Ref<CurrentPlayerStarsText> starsText;
  engine::Ref<engine::Animator> screenAnimation;
  // Flies into a locked chest once it has landed and opens it, unless a tap came first.
  engine::Ref<KeyAnimation> keyAnimation;

  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("tapToOpenText", tapToOpenText);
    v("itemsLayout", itemsLayout);
    v("starsText", starsText);
    v("screenAnimation", screenAnimation);
    v("keyAnimation", keyAnimation);
  }

  using ScreenBase::Show;
  void Show(const std::any& screenData) override;
  void Hide() override;

  // IChestRewardScreen
  void ShowChestFly(const std::string& chestId, engine::Vector3 startPosition) override;
  void SetAddRewardsToAnimationController(bool value) override { AddRewardsToAnimationControllerSetter(value); }

  void NextState(ShowState state, float delay);
  void OpenChest();
  void StartOpenChest();
  void ShowRewards();
  void CloseScreen();
  void HideChest();
  void RewardGiveComplete() { RewardGiveComplete(false); }
  void RewardGiveComplete(bool openFortuneWheel);
  void ShowChest();
  void SetTapToOpenVisibility(bool visible);
  void EnableInteractable();
  void ShowConfetti();
  void HideStars();
  // The key's end: opens the chest when it still waits closed.
  void KeyOpensChest();
  engine::RectTransform* GetRewardPlaceholder(int index, int rewardsAmount);
  void CreateRewards();
  void Clean();
  void AddRewardsToAnimationControllerSetter(bool value) { addRewardsToAnimationController = value; }

  void Awake() override;
  void Update() override;
  // A screen that goes (with its scene) while it sped the clock up leaves it at normal speed.
  void OnDestroy() override;

  // What the showing did and when ("name@seconds" of game time since the chest opened, or
  // since the screen was shown before that), for tests.
  std::vector<std::string> timeline;

 private:
  void Mark(const std::string& what);
  void After(float seconds, std::function<void()> fn);
  void SetTimeScale(float scale);
  engine::GameObject* TapHolder() const;
  double markFrom_ = 0;
  bool flying_ = false;
  bool spedUp_ = false;
  bool queuedThisShowing_ = false;
};
