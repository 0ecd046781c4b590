// The goals and moves panel of the game screen: one entry per goal of the running level's
// GoalsList (its icon and its shown count, a checkmark once met; the coin counter of the final
// blast), the moves left with the few-moves look, the moves made and the level number. It is
// also where the level's goal flights go: it answers IGoalFlights, so every removed item's
// picture flies to its entry's icon and every coin to the panel.
//
//   { "type": "GoalsPanel", "goalsContent": "Goals", "entryTemplate": "GoalEntry",
//     "movesText": "Moves/Count", "movesBg": "Moves", "movesFewSprite": "MovesBgFew", ... }
//   panel->Bind(goals, blast);   // then IGoalFlights::SetInstance(panel)
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/views/GoalFlights.h"

class FinalBlast;
class GoalsList;

class GoalsPanel : public engine::Component, public IGoalFlights {
 public:
  static constexpr float kPulseTime = 0.3f;
  static constexpr float kPulseScale = 1.25f;
  static constexpr float kCoinsCountTime = 1;

  engine::Ref<engine::RectTransform> goalsContent;
  std::string entryTemplate = "GoalEntry";  // children "Icon" (Image), "Count" (Text), "Check"
  engine::Ref<engine::Text> movesText;
  engine::Ref<engine::Image> movesBg;
  std::string movesFewSprite, movesNormalSprite;
  engine::Ref<engine::Text> movesDoneText;
  engine::Ref<engine::Text> levelText;
  float coinFlightTime = 0.6f;  // a coin from the board to the panel
  // Entries start with icon and count hidden; ShowEntry reveals them (the start goals land).
  bool hiddenOnStart = false;

  template <class V>
  void Fields(V& v) {
    v("goalsContent", goalsContent);
    v("entryTemplate", entryTemplate);
    v("movesText", movesText);
    v("movesBg", movesBg);
    v("movesFewSprite", movesFewSprite);
    v("movesNormalSprite", movesNormalSprite);
    v("movesDoneText", movesDoneText);
    v("levelText", levelText);
    v("coinFlightTime", coinFlightTime);
    v("hiddenOnStart", hiddenOnStart);
  }

  struct Entry {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::GameObject> check;
    GameItem kind = GameItem::None;
    ItemColor color = ItemColor::None;
    float pulse = -1;  // seconds into the entry's pulse; below 0 when still
    bool hidden = false;
  };

  // The level's panel (and its final blast, whose coins count while it runs); the entries are
  // built at once and follow the list every frame.
  void Bind(GoalsList& goals, FinalBlast* blast = nullptr);
  GoalsList* Goals() const { return goals_.Get(); }
  // The level id to run: "Chest_G_L" shows as "L/15".
  void SetLevel(const std::string& levelId);
  static std::string LevelLabel(const std::string& levelId);

  const std::vector<Entry>& entries() const { return entries_; }
  void ShowEntry(size_t entry);
  // The first entry of that kind and colour; -1 for none.
  int FindEntry(GameItem kind, ItemColor color) const;
  // What the panel shows now.
  std::string CountTextOf(size_t entry) const;
  bool FewMovesLook() const;
  // The middle of a UI element (its rectangle), or the position of another object.
  static engine::Vector3 CentreOf(engine::Transform* t);
  // The moves display, as the board's camera sees it (where the final blast's moves leave).
  engine::Vector3 MovesPosition() const;
  // The entry's icon, as the board's camera sees it (where flights land); (0, 0, 0) for none.
  engine::Vector3 EntryPosition(size_t entry) const;

  // IGoalFlights
  engine::Vector3 GetGoalPosition(GameItem kind, ItemColor color) override;
  void Fly(const GoalFlight& flight) override;
  void BonusCoinFly(engine::Vector3 start, engine::Vector3 scale, bool fromBonus) override;
  int coinsInTheAir = 0;

  void Update() override;
  void OnDestroy() override;

 private:
  void Rebuild();
  bool EntriesMatch() const;
  void Refresh();
  engine::Vector3 ToBoard(engine::Vector3 uiWorld) const;

  engine::Ref<GoalsList> goals_;
  engine::Ref<FinalBlast> blast_;
  std::vector<Entry> entries_;
  // The coin counter's text counts from `coinsFrom_` to the coin entry's count.
  int coinsFrom_ = 0, coinsTo_ = 0;
  float coinsTimer_ = -1;
};
