// The screens of the meta scene: the main meta screen with its progress bar and counters, the
// play screen (level label and goals), the building list and its rows, the celebration of a
// completed location with its next-location button, and the last-location popup.
#pragma once

#include <string>
#include <vector>

#include "client/UserDataUpdateListener.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "meta/MetaRules.h"
#include "shell/ButtonComponent.h"
#include "shell/ScreenBase.h"

namespace engine {
class Text;
class Slider;
class Image;
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "level/GoalsList.h"

// Shows (|levels| - points still flying) / total and eases the slider towards it.
class BuildingsProgressbar : public UserDataUpdateListener {
 public:
  engine::Ref<engine::Text> sliderText;
  engine::Ref<engine::Slider> slider;
  float fillSpeed = 5;
  template <class V>
  void Fields(V& v) {
    v("sliderText", sliderText);
    v("slider", slider);
    v("fillSpeed", fillSpeed);
  }
  float currentProgress = 0, animatedProgress = 0;
  void UserDataUpdated(const UserData& userData) override;
  void OnEnable() override;
  void Update() override;
};

// Stars and coins of the player.
class MetaStatsText : public UserDataUpdateListener {
 public:
  engine::Ref<engine::Text> starsText, coinsText, locationText;
  template <class V>
  void Fields(V& v) {
    v("starsText", starsText);
    v("coinsText", coinsText);
    v("locationText", locationText);
  }
  void UserDataUpdated(const UserData& userData) override;
};

class MainMetaScreen : public ScreenBase {
 public:
  engine::Ref<engine::Button> playButton, buildingsButton;
  engine::Ref<engine::GameObject> allLevelsDoneUI, chestLevelsButton;
  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("chestLevelsButton", chestLevelsButton);
    v("playButton", playButton);
    v("buildingsButton", buildingsButton);
    v("allLevelsDoneUI", allLevelsDoneUI);
  }
  using ScreenBase::Show;
  void Show() override;
  void Hide() override;
  void Awake() override;
  // The main play button: the play screen, or the buy-lives screen without lives.
  void ShowPlayScreen();
  void EnableInteractable();
  void ChestButtonUpdate();
  bool playInteractable = true;
};

class PlayMetaScreen : public ScreenBase {
 public:
  engine::Ref<engine::Text> levelNumberText, goalsText;
  engine::Ref<GoalsList> goalsList;
  engine::Ref<engine::Button> playButton, closeButton;
  // The life-cost row (shown only when opened in the game scene) and its two marks.
  engine::Ref<engine::GameObject> lifeCostRow, minusLiveText, endlessLives, winStackBonuses;
  // The start-bonus hints: a locked start bonus and an endless one.
  engine::Ref<engine::GameObject> boosterUnavailableHint, endlessBoosterHint;
  engine::Ref<engine::Text> boosterUnavailableHintText;
  // The event panel slides in from the right; its leaderboard names the running competition.
  engine::Ref<engine::GameObject> eventPanel, eventPanelLeaderboard;
  engine::Ref<engine::Text> eventPanelText;
  engine::Vector2 eventPanelStartPosition{265, -74}, eventPanelEndPosition{-107, -74};
  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("boosterUnavailableHint", boosterUnavailableHint);
    v("boosterUnavailableHintText", boosterUnavailableHintText);
    v("endlessBoosterHint", endlessBoosterHint);
    v("eventPanel", eventPanel);
    v("eventPanelLeaderboard", eventPanelLeaderboard);
    v("eventPanelText", eventPanelText);
    v("eventPanelStartPosition", eventPanelStartPosition);
    v("eventPanelEndPosition", eventPanelEndPosition);
    v("lifeCostRow", lifeCostRow);
    v("minusLiveText", minusLiveText);
    v("endlessLives", endlessLives);
    v("winStackBonuses", winStackBonuses);
    v("levelNumberText", levelNumberText);
    v("goalsText", goalsText);
    v("goalsList", goalsList);
    v("playButton", playButton);
    v("closeButton", closeButton);
  }
  bool bonusLevel = false;
  PlayLabel label;
  using ScreenBase::Show;
  void Show() override;
  void Hide() override;
  void Awake() override;
  void LoadLevelGoals();
  void OnPlay();
  void ShowEventPanel();
  void HideEventPanel();
  // Controls of the screen; outside the game scene only.
  void ShowCollectionsScreen();
  void BgClick();
  // The close control: back to the main meta screen, or from the game scene back to the meta.
  void ClosePopup();
  // Called by the start-bonus buttons: the bonus opens at `openLevel`; an endless one runs.
  void ShowBoosterUnavailableHint(int openLevel);
  void ShowBoosterEndlessHint();
  void OnDisable() override;
  void MoveEventPanel(engine::Vector2 start, engine::Vector2 end, float delay, float duration);
  std::string eventPanelEventId;  // the leaderboard's event, "" when hidden
  engine::Tween eventPanelMoveTween;

  static constexpr const char* kWinStackShowedKey = "WinStackShowed";
  static inline std::string levelLabelText = "Level {0}";
  static inline std::string bonusHeaderText = "Bonus level";

 private:
  unsigned goalsRequest_ = 0;
};

class BuildingScreenItem : public UserDataUpdateListener {
 public:
  int buildingIndex = 0;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> nameText, priceText, levelText;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::CanvasGroup> buyButtonGroup;
  engine::Ref<engine::GameObject> maxLabel;
  template <class V>
  void Fields(V& v) {
    v("buildingIndex", buildingIndex);
    v("image", image);
    v("nameText", nameText);
    v("priceText", priceText);
    v("levelText", levelText);
    v("buyButton", buyButton);
    v("buyButtonGroup", buyButtonGroup);
    v("maxLabel", maxLabel);
  }
  BuildingRow row;
  void Activate();
  void Init();
  void Build();
  void BuildRequest();
  void UserDataUpdated(const UserData& userData) override;
  void Awake() override;
};

class BuildingsScreen : public ScreenBase {
 public:
  engine::Ref<engine::Text> locationText;
  std::vector<engine::Ref<BuildingScreenItem>> buildings;
  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("locationText", locationText);
    v("buildings", buildings);
  }
  using ScreenBase::Show;
  void Show() override;
  void Awake() override;
};

// The badge on the buildings button: how many buildings the stars can raise now.
class BuildButtonNotification : public UserDataUpdateListener {
 public:
  engine::Ref<engine::GameObject> badge;
  engine::Ref<engine::Text> label;
  template <class V>
  void Fields(V& v) {
    v("badge", badge);
    v("label", label);
  }
  int count = 0;
  void UserDataUpdated(const UserData& userData) override;
};

class MetaLevelCompleteScreen : public ScreenBase {
 public:
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::GameObject> shareButton;  // shown on the social portals only
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("nextButton", nextButton);
    v("shareButton", shareButton);
    v("skeletonAnimation", skeletonAnimation);
  }
  static constexpr const char* kStartAnimation = "V_2_start";
  static constexpr const char* kIdleAnimation = "V_2_idle";
  static constexpr const char* kEndAnimation = "V_2_end";
  bool interactable = false;
  using ScreenBase::Show;
  void Show() override;
  void Hide() override;
  void Awake() override;
  void Update() override;
  // The next-location button.
  void NextLevelClick();
  NextLocationBranch lastBranch = NextLocationBranch::Stay;

 private:
  void NextLocation();
};

class LastLocationPopup : public ScreenBase {
 public:
  engine::Ref<engine::GameObject> tapToContinue;
  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("tapToContinue", tapToContinue);
  }
  bool interectable = false;
  using ScreenBase::Show;
  void Show() override;
  void Awake() override;
  void Update() override;
};

// Lays out the side buttons: above three active buttons every one shrinks by 0.1 a button.
class MetaSidePanelButtonsLayout : public engine::Component {
 public:
  engine::Ref<engine::GridLayoutGroup> gridLayout;
  float defaultCellSize = 180;
  int defaultItemsAmount = 3;
  float scaleExtraItem = 0.1f;
  template <class V>
  void Fields(V& v) {
    v("gridLayout", gridLayout);
    v("defaultCellSize", defaultCellSize);
    v("defaultItemsAmount", defaultItemsAmount);
    v("scaleExtraItem", scaleExtraItem);
  }
  void Update() override;
  void UpdateLayout();

 private:
  std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> childStates_;
};

// The daily-bonus badge: how many rewards are ready to take.
class DailyBonusNotification : public UserDataUpdateListener {
 public:
  engine::Ref<engine::Text> textLabel;
  template <class V>
  void Fields(V& v) {
    v("textLabel", textLabel);
  }
  void UserDataUpdated(const UserData& userData) override;
};

// The collections button of the main meta screen: opens the collections screen while the meta
// takes taps (during a tutorial only when it carries the tutorial's highlight).
class ShowCollectionsScreenButton : public ButtonComponent {
 public:
  void OnClick() override;
};

// The collections button's badge: nothing is ever waiting in a collection, so it stays hidden.
class CollectionButtonNotification : public UserDataUpdateListener {
 public:
  engine::Ref<engine::GameObject> notification;
  engine::Ref<engine::Text> text;
  template <class V>
  void Fields(V& v) {
    v("notification", notification);
    v("text", text);
  }
  void UserDataUpdated(const UserData& userData) override;
};

// The collections screen: registered, shown only through the registry.
class CollectionsScreen : public ScreenBase {
 public:
  void Awake() override;
};

// The look of the main meta screen's play button: half transparent when every level is done;
// otherwise the hard look for a hard level.
class ShowPlayMetaScreenButtonInfo : public UserDataUpdateListener {
 public:
  engine::Ref<engine::Image> buttonImage;
  std::string spriteDefault, spriteHard;
  template <class V>
  void Fields(V& v) {
    v("buttonImage", buttonImage);
    v("spriteDefault", spriteDefault);
    v("spriteHard", spriteHard);
  }
  void UserDataUpdated(const UserData& userData) override;
};

// Lights the main meta screen's shine items one after another every few seconds while enabled.
class MainMetaScreenIconsShineController : public engine::Component {
 public:
  float shineDelay = 5;
  float eachItemDelay = 5;
  std::vector<engine::Ref<engine::GameObject>> shineItems;
  template <class V>
  void Fields(V& v) {
    v("shineDelay", shineDelay);
    v("eachItemDelay", eachItemDelay);
    v("shineItems", shineItems);
  }
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task Shine();
};

// The marks on the main play button while the double-reward multiplier runs.
class ShowPlayMetaScreenButtonX2 : public UserDataUpdateListener {
 public:
  std::vector<engine::Ref<engine::GameObject>> X2Objects;
  template <class V>
  void Fields(V& v) {
    v("X2Objects", X2Objects);
  }
  void UserDataUpdated(const UserData& userData) override;
};
