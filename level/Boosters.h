// The in-level boosters: four buttons under the board (hammer, hand, horizontal and vertical
// line), their counts from the profile, and the controller that selects one, lets the board
// input aim it and spends it ("use_booster"). A locked booster shows its unlock level; one with
// no count left opens the purchase popup.
//
//   auto* boosters = root->AddComponent<GameBoostersController>();
//   boosters->game = game;                 // the running level (gates and the active field)
//   boosters->AddButton(button);           // each GameBoosterActivationButton
//   input->boosters = boosters;  board.boosters = boosters;
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/UserDataUpdateListener.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "field/BoardTutorial.h"
#include "field/BoosterInput.h"
#include "protocol/ServerEnums.h"
#include "shell/ButtonComponent.h"

class CellData;
class GameController;
class GameField;
class InputManager;
class ItemView;
struct GameCounters;
enum class RewardType;

class GameBoosterHammer;

namespace engine {
class Animator;
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace engine

class GameBoostersController;

// Per-booster facts: unlock level, reward type of the same booster, sound of its effect.
struct BoosterInfo {
  static int UnlockLevel(BoosterType type);
  static RewardType Reward(BoosterType type);
  // The level counter one use raises; null for None.
  static int* UseCounter(GameCounters& counters, BoosterType type);
  // "Hammer", "Hand", "HorizontalLine", "VerticalLine" ("None" otherwise).
  static std::string Name(BoosterType type);
  // The object name of a booster's button, the one the tutorials look for ("Hummer", "Hand",
  // "Rake", "Сhainsaw"); its parent is that name's container ("HammerContainer", ...).
  static std::string ButtonName(BoosterType type);
};

class GameBoosterActivationButton : public ButtonComponent {
 public:
  BoosterType boosterType = BoosterType::None;
  engine::Ref<engine::Animator> lockIcon;
  engine::Ref<GameBoostersController> controller;  // the scene's one when unset

  template <class V>
  void Fields(V& v) {
    v("boosterType", boosterType);
    v("lockIcon", lockIcon);
  }

  void OnClick() override;
  void SetInteractable(bool value);
  bool Interactable() const;
};

// What a booster button shows for `owned` in the profile, `inFlight` still flying to it.
struct BoosterButtonState {
  int count = 0;
  bool showCount = false;
  bool showPlus = false;
  bool showLock = false;
  bool colored = false;
  static BoosterButtonState Of(int owned, int inFlight, bool unlocked);
};

class GameBoosterUpdateListener : public UserDataUpdateListener {
 public:
  BoosterType boosterType = BoosterType::None;  // the button's on the same object when None
  engine::Ref<engine::Text> boostersCount;
  engine::Ref<engine::GameObject> plusIcon, lockIcon;
  engine::Ref<engine::Image> boosterIcon, buttonBg;
  engine::Color colored{1, 1, 1, 1}, gray{0.55f, 0.55f, 0.55f, 1};

  template <class V>
  void Fields(V& v) {
    v("boostersCount", boostersCount);
    v("plusIcon", plusIcon);
    v("lockIcon", lockIcon);
    v("boosterIcon", boosterIcon);
    v("buttonBg", buttonBg);
  }

  void Start() override;
  void UserDataUpdated(const UserData& userData) override;
  // The count less `rewardAmount` still flying here.
  void UpdateBoostersCount(int rewardAmount);
  void UpdateUnlockState();
  void SetColored(bool value);
  const BoosterButtonState& Shown() const { return shown_; }
  // The booster this button counts.
  BoosterType Type() const;

 private:
  BoosterButtonState shown_;
};

class GameBoostersController : public engine::Component, public IBoosterInput {
 public:
  // The answer to a booster button's press.
  enum class Press { Ignored, Locked, Selected, Deselected, BuyPopup };

  engine::Ref<GameController> game;
  engine::Ref<InputManager> input;
  // The in-level interface's camera: drawn under the field while a booster is aimed.
  engine::Ref<engine::Camera> UICamera;
  static constexpr float kAimingDepth = 0, kIdleDepth = 3;
  // The sorting order of the selected button's own canvas.
  static constexpr int kSelectedButtonOrder = 21;
  engine::Ref<engine::GameObject> fieldMask;  // the darkening layer while a booster is aimed
  std::string boosterHammerPrefab = "BoosterHammer", boosterHandPrefab = "BoosterHand";
  std::vector<engine::Ref<GameBoosterActivationButton>> boostersButtons;
  BoosterType selectedBooster = BoosterType::None;
  bool boosterActivated = false;
  engine::Ref<GameBoosterActivationButton> button;
  bool enableButtonsOnMouseUp = false;
  // The hammer's flight from launch to impact.
  float hammerImpactTime = 0.5f;

  // Seams of the scene around; each does nothing when unset.
  std::function<bool()> tutorialActive;  // the shell's tutorial state when unset
  std::function<void()> tutorialNextStep;
  std::function<void(int openLevel, engine::Vector3 buttonPosition)> showUnavailableHint;
  std::function<void(BoosterType)> showBuyPopup;                  // the screens' BuyBooster popup by default
  std::function<void(const char* name, float volume)> playSound;  // the sound scheduler by default
  std::function<bool()> pointerReleased;                          // the primary pointer went up this frame
  // The sweep's start and target in world units for a line through `first` (a test may
  // shorten it); the board's layout by default.
  static void LineEnds(engine::Vector3 first, bool horizontal, engine::Vector3& start, engine::Vector3& target);

  void AddButton(GameBoosterActivationButton* b);
  // The press of a booster button, checks in order: tutorial, level running, nothing busy,
  // locked, count.
  Press ButtonPressed(GameBoosterActivationButton& pressed);
  void ActivateBooster(GameBoosterActivationButton& pressed);
  void BoosterUsed();
  void UseBooster(BoosterType type);
  // The headless player's use: the first owned and open booster of hammer, horizontal and
  // vertical line strikes the `pick`-th cell holding an item; false when none may be used now.
  bool AutoUse(GameField& field, uint64_t pick);
  void SetButtonsInteractable(bool value);
  // The line booster on the row or column of `cell`: returns the longest hit delay.
  float ActivateLineBooster(GameField& field, CellData* cell, bool horizontal);
  // When a line sweep reaches a point `along` world units from the line's first cell, the
  // sweep having started `startDistance` before it.
  static float LineHitTime(float startDistance, float along);

  // IBoosterInput
  BoosterType SelectedBooster() const override { return selectedBooster; }
  bool BoosterActivated() const override { return boosterActivated; }
  void BoosterCancel() override;
  void StrikeHammer(GameField& field, CellData& cell) override;
  void SweepLine(GameField& field, CellData& cell) override;
  void HandSwapped(GameField& field, ItemView& moved) override;

  // The hammer swinging onto a world position; `onHitAction` runs at its impact.
  GameBoosterHammer* CreateHammerAnimation(engine::Vector3 position, std::function<void()> onHitAction);
  // The hand over a moved piece, gone `disappearTime` seconds later (see HandDisappear).
  engine::GameObject* CreateHandBooster(ItemView& itemView, float disappearTime);
  // After `disappearTime` the hand leaves the piece where it is, hides and goes 1 s later.
  void HandDisappear(engine::GameObject* hand, float disappearTime);

  void Update() override;

 private:
  // The seam, else the shell's tutorial state.
  bool TutorialActive() const;
  // The seam, else the tutorial the board follows.
  void NextTutorialStep() {
    if (!TutorialActive()) return;
    if (tutorialNextStep) tutorialNextStep();
    else if (BoardTutorial::tutorial) BoardTutorial::tutorial->NextTutorialStep();
  }
  bool LevelPlayable() const;
  void Play(const char* name, float volume) const;
  void Glow(GameBoosterActivationButton* b, bool on);
  void Select(BoosterType type, GameBoosterActivationButton* pressed);
  // The cover and the interface camera's depth together.
  void ShowFieldMask(bool shown);
  void HammerHit(GameField& field, CellData& cell);
};
