// Scriptable stand-ins for the board's neighbours, for tests and tools that run the data rules
// without views or a level flow.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "field/BoardSeams.h"
#include "field/CellData.h"
#include "field/ItemData.h"

// Every item has a view at rest unless a test marks it; cells sit at (x, -y) in world units.
class FakeItemViewState : public IItemViewState {
 public:
  struct State {
    bool hasView = true;
    bool longIdle = true;
    bool calm = true;
    bool willRemoved = false;
    bool falling = false;
  };
  std::map<const ItemData*, State> items;
  bool cellsHaveViews = true;

  State& Of(const ItemData* item) { return items[item]; }

  bool HasView(const ItemData& item) const override { return Get(item).hasView; }
  bool LongIdle(const ItemData& item) const override { return Get(item).longIdle; }
  bool IsCalm(const ItemData& item) const override { return Get(item).calm; }
  bool WillRemoved(const ItemData& item) const override { return Get(item).willRemoved; }
  bool IsFall(const ItemData& item) const override { return Get(item).falling; }
  bool CellHasView(const CellData&) const override { return cellsHaveViews; }
  engine::Vector2 CellWorldPosition(const CellData& cell) const override {
    return {static_cast<float>(cell.x), -static_cast<float>(cell.y)};
  }

 private:
  State Get(const ItemData& item) const {
    auto it = items.find(&item);
    return it == items.end() ? State{} : it->second;
  }
};

class FakeLevelState : public ILevelState {
 public:
  bool gameOver = false;
  bool GameOver() const override { return gameOver; }
};

// A level flow whose answers a test sets and whose calls it reads back.
class FakeLevelFlow : public ILevelFlow {
 public:
  bool levelOver = false, appearanceComplete = true, partChangeInProcess = false, calmWaitingForPartChange = false;
  bool partChangeOnGoalsCheck = false, visualGoalsComplete = false, currentGoalsComplete = false, movesOut = false;
  bool bonusLevel = false, allGoalsAnimated = true;
  // The level ends on a completion or a loss, as the real flow's does.
  bool overOnEnd = true;
  int partChanges = 0, goalsChecks = 0, movesTaken = 0, completes = 0, loses = 0, shuffleLoses = 0, startBonuses = 0;
  std::vector<std::string> finishReports;

  bool LevelOver() const override { return levelOver; }
  bool FieldAppearanceComplete() const override { return appearanceComplete; }
  bool FieldPartChangeInProcess() const override { return partChangeInProcess; }
  bool FieldCalmWaitingForPartChange() const override { return calmWaitingForPartChange; }
  void ChangeFieldPart() override { ++partChanges; }
  bool CheckActiveFieldPartForGoals() override {
    ++goalsChecks;
    return partChangeOnGoalsCheck;
  }
  bool VisualGoalsComplete() const override { return visualGoalsComplete; }
  bool CurrentGoalsComplete() const override { return currentGoalsComplete; }
  bool MovesOut() const override { return movesOut; }
  bool BonusLevel() const override { return bonusLevel; }
  bool AllGoalsAnimated() const override { return allGoalsAnimated; }
  void DecreaseMovesCount() override { ++movesTaken; }
  void LevelComplete() override {
    ++completes;
    levelOver = levelOver || overOnEnd;
  }
  void LevelLose(bool shuffleLose) override {
    ++loses;
    shuffleLoses += shuffleLose;
    levelOver = levelOver || overOnEnd;
  }
  void ReportLevelFinish(const char* result) override { finishReports.emplace_back(result); }
  void CreateStartBonuses() override { ++startBonuses; }
};
