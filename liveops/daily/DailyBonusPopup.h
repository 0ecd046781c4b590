// The daily bonus popup: the week's seven days, the month's gifts on their bar, and one take
// control that collects everything ready with "take_daily_bonus". A ready monthly gift then
// opens as a chest on the reward screen.
#pragma once

#include <string>
#include <vector>

#include "client/UserDataUpdateListener.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "protocol/RewardData.h"
#include "shell/ButtonComponent.h"
#include "shell/ILocalizer.h"
#include "shell/ScreenBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class LayoutElement;
class Slider;
class Text;
}  // namespace engine
class RewardsHintPanel;
class TextHintPanel;
struct APITakeDailyBonusMessage;

class DailyBonusDay : public engine::Component, public ILocalizer {
 public:
  engine::Ref<engine::Text> dayText;
  std::vector<engine::Ref<engine::Image>> icons;
  std::vector<engine::Ref<engine::Text>> amounts;
  engine::Ref<engine::GameObject> active, taken, availableForTake, mark;
  engine::Ref<engine::CanvasGroup> generalContainer;
  int day = 1;
  template <class V>
  void Fields(V& v) {
    v("dayText", dayText);
    v("icons", icons);
    v("amounts", amounts);
    v("active", active);
    v("taken", taken);
    v("availableForTake", availableForTake);
    v("mark", mark);
    v("generalContainer", generalContainer);
    v("day", day);
  }
  void Init(int day, const std::vector<RewardData>& rewards, bool availableForTake, bool taken);
  void Localize() override;
  void OnEnable() override { Localize(); }
};

class DailyBonusGift : public ButtonComponent {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<RewardsHintPanel> rewardsHintPanel;
  engine::Ref<TextHintPanel> textHintPanel;
  bool rewardTaken = false;
  std::vector<RewardData> rewards;
  template <class V>
  void Fields(V& v) {
    v("canvasGroup", canvasGroup);
    v("rewardsHintPanel", rewardsHintPanel);
    v("textHintPanel", textHintPanel);
  }
  void Init(const std::vector<RewardData>& allRewards, bool rewardTaken);
  void OnClick() override;
};

class DailyBonusPoint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> notAvailable, available, taken, mark;
  engine::Ref<engine::Text> textField;
  template <class V>
  void Fields(V& v) {
    v("notAvailable", notAvailable);
    v("available", available);
    v("taken", taken);
    v("mark", mark);
    v("textField", textField);
  }
  void Init(int day, bool availableForTake, bool rewardTaken);
  void DisableAll();
};

class DailyBonusPopup : public ScreenBase {
 public:
  std::vector<engine::Ref<DailyBonusDay>> days;
  std::vector<engine::Ref<DailyBonusGift>> gifts;
  std::vector<engine::Ref<DailyBonusPoint>> points;
  engine::Ref<engine::Slider> progressBar;
  engine::Vector3 rewardChestPosition{};
  int giftID = 0;
  bool takeInProcess = false;
  bool interactable = false;
  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("days", days);
    v("gifts", gifts);
    v("points", points);
    v("progressBar", progressBar);
  }

  using ScreenBase::Show;
  void Show() override;
  void InitRewards();
  void EnableInteractable() { interactable = true; }
  void OnTakeClicked();
  void Take();
  void TakeResponse(const APITakeDailyBonusMessage& answer);
  void UpdateProgressBar(int nextRewardIndex);
  void UpdateRewardChestPosition();

  void Awake() override;
};

// The popup's take control.
class DailyBonusTakeButton : public ButtonComponent {
 public:
  void OnClick() override;
};

// The daily bonus button of the main meta screen: its content (the gift that opens the popup,
// the badge, the day timer) shows once the bonus runs for the player, past game level 21.
class DailyBonusButton : public UserDataUpdateListener {
 public:
  engine::Ref<engine::GameObject> content;
  template <class V>
  void Fields(V& v) {
    v("content", content);
  }
  void UserDataUpdated(const UserData& userData) override;
};
