// Start bonus packs and the win streak inside a level: which pieces a chosen or endless pack
// and the streak put on the board, and their placement on the active field when the level
// opens (start bonuses first, then the streak's after its mascot), one piece every
// createStartBonusDelay, colour bombs kept apart.
//
//   StartBonusRules::QueueLevelStart(*field, profile, selected, game->Counters(), editorPlayMode);
//   StartBonusPlacer::For(*field)->CreateStartBonusesInvoke(1);
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "field/BoardEnums.h"

class CellData;
class FieldData;
class GameField;
struct GameCounters;
struct UserData;

struct StartBonusRules {
  static constexpr int kPacks = 3;
  // Developer switches: no streak bonuses at all / streak bonuses below level 15 too.
  static inline bool stackBonusDisableByCheat = false;
  static inline bool stackBonusOverrideByCheat = false;

  // The piece pack `index` puts on the board: a line (horizontal when `random` > 0.5), a bomb,
  // a colour bomb; None for other indexes.
  static GameItem PackPiece(int index, float random);
  // The streak's pieces for `stackLevel` 1..3 in placing order (the line horizontal when
  // `random` > 0.5); none for any other level.
  static std::vector<GameItem> GetStackBoosters(int stackLevel, float random);
  static bool StackBonusesAvailable(const UserData& profile);
  // The pieces of the chosen or endless packs and of the streak go into the field's queues;
  // a chosen pack that is not endless counts one use. Returns the start bonuses queued.
  static int QueueLevelStart(GameField& field, const UserData& profile, const std::array<bool, kPacks>& selected,
                             GameCounters& counters, bool editorPlayMode);
  // Colour bombs first, the others in their order.
  static std::vector<GameItem> ColorBombsFirst(std::vector<GameItem> queue);
  // A side neighbour holds a colour bomb or is one of `placed`.
  static bool AreColorBombsAround(FieldData& field, const CellData& cell, const std::vector<CellData*>& placed);
  // The next placement from `queue` into `cells`: the indexes of the piece and of the cell.
  static std::pair<size_t, size_t> ChooseNext(FieldData& field, const std::vector<GameItem>& queue,
                                              const std::vector<CellData*>& cells,
                                              const std::vector<CellData*>& placed);
};

class StartBonusPlacer : public engine::Component {
 public:
  // Shows the win-streak mascot on the game screen; nothing without one.
  std::function<void()> showWinStackDog;
  std::function<bool()> tutorialActive;
  std::function<void(const char* name, float volume)> playSound;
  bool stackBonusesDogShowed = false;
  bool startBonusCreated = false;
  std::vector<CellData*> colorBombBonusesCreated;
  float createEffectTime = 0.4f;

  // The field's own placer, added on first use.
  static StartBonusPlacer* For(GameField& field);
  void CreateStartBonusesInvoke(float delay);
  void CreateStartBonuses();
  bool Placing() const { return placing_; }

 private:
  GameField* Field() const;
  using Done = std::function<void()>;
  void PlaceQueue(bool start, std::vector<CellData*> cells, Done done);
  void PlaceStep(bool start, std::vector<GameItem> queue, std::vector<CellData*> cells, size_t left, Done done);
  void CreateBonus(bool start, GameItem item, CellData& cell);
  void After(float delay, Done fn);
  void Complete();
  void Sound(const char* name, float volume) const;
  bool placing_ = false;
  std::vector<CellData*> taken_;  // cells given a piece during this placement
};

// What a pack button on the play screen shows for `count` owned packs.
struct StartPackButtonState {
  bool showLock = false;
  bool showCountParent = false;
  bool showCount = false;
  bool showPlus = false;
  bool showCountdown = false;
  bool colored = false;
  static StartPackButtonState Of(int count, bool unlocked, bool endless);
};

// The press of a pack button: endless packs show their hint, locked ones their unlock level,
// owned ones switch their choice, and none left opens the purchase popup.
class StartBoosterButton : public engine::Component {
 public:
  enum class Press { EndlessHint, Locked, Toggled, BuyPopup };
  int index = 0;
  bool selected = false;
  bool endless = false;
  std::function<void(int index)> showEndlessHint, showBuyPopup;
  std::function<void(int openLevel)> showUnavailableHint;
  std::function<void(const char* name, float volume)> playSound;

  // `count`, `unlocked`, `isEndless`: the profile's for this pack.
  Press Pressed(int count, bool unlocked, bool isEndless);
  void SetSelected(bool value);
  void SetEndless(bool value);
  // Redraws from the profile and the level start's choice (an endless pack is never chosen).
  StartPackButtonState Refresh(int count, bool unlocked, bool isEndless);
};

// The streak's displays: the bar of the play screen and the flags of the streak popup.
struct StreakDisplay {
  // Set by a level end whose answer raised the streak; the first bar shown afterwards takes it
  // and shows the step before the last win.
  static inline bool winStackedIncreased = false;
  struct Bar {
    int step = 0;      // the icon shown (0..3; none for any other value)
    float slider = 0;  // 0, 0.341, 0.666, else full
    bool particles = false;
  };
  // `stack`: LastWinStack or WinStack, as the bar is set up.
  static Bar ShowBar(int stack);
  // Flag i (0..2) of the popup is on when the streak is i + 1; in a level the streak the level
  // started with counts, in the meta the one reached.
  static int PopupFlag(const UserData& profile, bool inLevel);
};
