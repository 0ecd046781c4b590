// Views of the player's profile. Each is a UserDataUpdateListener: registered while enabled,
// drawn at once on enable and on every UserDataManager::SendDataUpdatedEvent.
//
// Counters (coins, stars, spins) show the profile value minus the amount of their reward type
// still flying toward them (ShellServices::RewardAmountInFlight), and count up when an item
// lands:
//
//   coins->AnimateCount(250, rewardId);   // from the landing item; counts each id once
//
// A screen that wants a counter adds the component to an object with an engine::Text (in a
// template: {"type": "CurrentPlayerCoinsText", "RewardTarget": true}). The target rectangle
// of flying items is `FlyTarget()`.
#pragma once

#include <string>
#include <vector>

#include "client/UserDataUpdateListener.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "protocol/ServerEnums.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UserStatAnimated : public UserDataUpdateListener {
 public:
  // Shortest and longest count-up, and seconds per unit counted.
  static constexpr float kMinCountSeconds = 0.1f;
  static constexpr float kMaxCountSeconds = 0.6f;
  static constexpr float kSecondsPerUnit = 0.1f;
  // The count-up's length for a change of `delta`.
  static float CountDuration(int delta);

  void UserDataUpdated(const UserData& userData) override;
  // The profile value minus what is still flying toward this counter; 0 without a profile.
  virtual int GetCurrentUserStat() const { return 0; }
  // Writes the value (negative as 0, thousands split by blanks) when the text differs.
  virtual void SetText(int statAmount);
  // A reward item of that id and amount reached the counter.
  void AnimateCount(int rewardAmount, int rewardId);
  // Off while counting: the text does not wrap and the fitters and the parent's row hold still.
  void SetContentFitter(bool enabled);
  // The rectangle flying items aim at (null when none is set).
  virtual engine::RectTransform* FlyTarget() const { return nullptr; }

  engine::Text* text() const;
  bool Counting() const { return lastTween.IsActive(); }

  void OnDestroy() override;

 protected:
  // The stat of `type` in the current profile minus what flies toward it.
  static int StatMinusInFlight(int profileValue, RewardType type);

 private:
  mutable engine::Ref<engine::Text> _text;
  std::vector<int> animatedRewards;
  engine::Tween lastTween;
};

class CurrentPlayerCoinsText : public UserStatAnimated {
 public:
  // The counter the rewards presentation sends flying coins to.
  bool RewardTarget = false;
  engine::Ref<engine::RectTransform> coinRect;
  template <class V>
  void Fields(V& v) {
    v("RewardTarget", RewardTarget);
    v("coinRect", coinRect);
  }
  int GetCurrentUserStat() const override;
  engine::RectTransform* FlyTarget() const override { return coinRect.Get(); }
};

class CurrentPlayerStarsText : public UserStatAnimated {
 public:
  engine::Ref<engine::RectTransform> starsRect;
  template <class V>
  void Fields(V& v) {
    v("starsRect", starsRect);
  }
  int GetCurrentUserStat() const override;
  engine::RectTransform* FlyTarget() const override { return starsRect.Get(); }
};

// With a notification image the text is the plain number, empty at 0 or less, and the image
// shows only above 0.
class CurrentPlayerSpinsText : public UserStatAnimated {
 public:
  engine::Ref<engine::RectTransform> targetRect;
  engine::Ref<engine::Image> notificationBack;
  template <class V>
  void Fields(V& v) {
    v("targetRect", targetRect);
    v("notificationBack", notificationBack);
  }
  int GetCurrentUserStat() const override;
  void SetText(int statAmount) override;
  engine::RectTransform* FlyTarget() const override { return targetRect.Get(); }
};

// The text of the object shows the profile's GameLevel.
class CurrentGameLevelText : public UserDataUpdateListener {
 public:
  void UserDataUpdated(const UserData& userData) override;
};

// The text of the object shows the profile's MetaLevel.
class CurrentMetaLevelText : public UserDataUpdateListener {
 public:
  void UserDataUpdated(const UserData& userData) override;
};

// A text the level editor writes the level id into.
class CurrentLevelIdText : public engine::Component {
 public:
  void SetText(const std::string& value);
};

// Crown i shows exactly when the win streak is i + 1.
class PlayButtonCrownUpdateListener : public UserDataUpdateListener {
 public:
  std::vector<engine::Ref<engine::GameObject>> crowns;
  template <class V>
  void Fields(V& v) {
    v("crowns", crowns);
  }
  void UserDataUpdated(const UserData& userData) override;
};

// The double-reward tag and its countdown, shown while the profile's end time is ahead.
class PlayButtonX2Timer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> x2Tag;
  engine::Ref<engine::Text> timerText;
  template <class V>
  void Fields(V& v) {
    v("x2Tag", x2Tag);
    v("timerText", timerText);
  }
  void Update() override;
};

// The play popup's normal or hard look.
class PlayMetaLevelTypeImageChanger : public engine::Component {
 public:
  engine::Ref<engine::Image> mainPanel, header, closeButton;
  std::string mainPanelDefault, mainPanelHard, headerDefault, headerHard, closeDefault, closeHard;
  engine::Ref<engine::GameObject> hardLabel, topDefault, topHard;
  template <class V>
  void Fields(V& v) {
    v("mainPanel", mainPanel);
    v("header", header);
    v("closeButton", closeButton);
    v("mainPanelDefault", mainPanelDefault);
    v("mainPanelHard", mainPanelHard);
    v("headerDefault", headerDefault);
    v("headerHard", headerHard);
    v("closeDefault", closeDefault);
    v("closeHard", closeHard);
    v("hardLabel", hardLabel);
    v("topDefault", topDefault);
    v("topHard", topHard);
  }
  void SetDefault() { ChangeImages(false); }
  void SetHard() { ChangeImages(true); }
  void ChangeImages(bool hard);
};

// A row of stars: `level` of them lit out of `maxLevel` shown. With `animatedStars` each shown
// star waits at scale 0 and its animator starts 0.1 s after the previous one's when the row
// is enabled.
class StarsUI : public engine::Component {
 public:
  static constexpr float kStagger = 0.1f;
  std::vector<engine::Ref<engine::Image>> starsImages;
  std::vector<engine::Ref<engine::GameObject>> starsText;
  std::string starOn, starOff;
  bool animatedStars = false;
  template <class V>
  void Fields(V& v) {
    v("starsImages", starsImages);
    v("starsText", starsText);
    v("starOn", starOn);
    v("starOff", starOff);
    v("animatedStars", animatedStars);
  }
  void UpdateStars(int level, int maxLevel);
  // The active children of the row, in child order.
  std::vector<engine::GameObject*> GetActiveStars() const;

  void OnEnable() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> starsToShow;
};
