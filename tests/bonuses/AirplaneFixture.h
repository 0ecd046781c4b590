// Airplane tests on small pictures of the board. One character per cell, rows top to bottom
// (picture (x, y) is data (x + 1, y + 1)):
//   .  a chip, never red or orange, no two side neighbours alike    r  a red chip    A  an airplane
//   #  a box (colour None)                X  a static blocker    _  no cell
//   a  an artefact    c  a chip under a chain    C  an artefact under a chain
//   f  a 1-life flower of group 1 over a plate    F  a 2-life flower of group 1    G  of group 2
//   k  a chip on carpet    K  a chained chip on carpet    h  a barrel of honey    j  a chip under jelly
//   S  a chip under a shutter two cells high (the cell below is covered too)    O  a colour bomb
//   P  an airplane on carpet
#pragma once

#include <string>
#include <vector>

#include "BonusBoardFixture.h"
#include "match/live/GameField.h"
#include "match/bonuses/AirplaneBonus.h"
#include "match/bonuses/AirplaneTargets.h"

class AirplaneBoardTest : public BonusBoardTest {
 protected:
  GameField* BuildPicture(const std::vector<std::string>& picture, const std::string& extra = "") {
    GameField* f = BuildCells(picture, extra, [](char ch) { return Text(ch); });
    for (size_t y = 0; y < picture.size(); ++y)
      for (size_t x = 0; x < picture[y].size(); ++x) {
        ItemData* item = At(f, static_cast<int>(x), static_cast<int>(y))->itemData;
        if (item && item->gameItem == GameItem::ColorChip)
          item->itemColor = picture[y][x] == 'r' ? ItemColor::Red : kPlain[(x + 2 * y) % 4];
      }
    return f;
  }
  FlyBonusActivator& Air() { return *hub->Airplanes(); }
  // The goals panel the airplanes read; bonus firing goes on to the bonuses.
  struct GoalsPanel : HitHooks {
    BoardBonuses* bonuses = nullptr;
    std::vector<std::pair<GameItem, ItemColor>> open;
    std::vector<std::pair<GameItem, ItemColor>> UnassembledGoals() override { return open; }
    void ActivateBonus(GameField& f, ItemData& bonus, float delay, GameItem blast) override {
      bonuses->ActivateBonus(f, bonus, delay, blast);
    }
  };
  void SetGoals(std::vector<std::pair<GameItem, ItemColor>> open) {
    goals.bonuses = &bonuses;
    goals.open = std::move(open);
    board.hitHooks = &goals;
  }
  GoalsPanel goals;
  static ItemData* Item(GameField* f, int px, int py) { return At(f, px, py)->itemData; }
  static AirplaneBonus* Plane(GameField* f, int px, int py) {
    return dynamic_cast<AirplaneBonus*>(Piece(f, px, py));
  }
  // Picture coordinates of a cell.
  static std::pair<int, int> P(const CellData* c) { return {c->x - 1, c->y - 1}; }
  static AirplaneGoal Red() { return {GameItem::ColorChip, ItemColor::Red}; }

 private:
  static constexpr ItemColor kPlain[] = {ItemColor::Green, ItemColor::Blue, ItemColor::Violet, ItemColor::Yellow};
  static std::string Text(char ch) {
    switch (ch) {
      case '.': case 'r': return "chipColor=\"Blue\"";
      case 'A': return "bonus=\"Airplane\"";
      case 'O': return "bonus=\"ColorBomb\"";
      case 'P': return "bonus=\"Airplane\" carpet=\"true\"";
      case '#': return "blockerDynamic=\"1\"";
      case 'X': return "blockerStatic=\"1\"";
      case '_': return "exist=\"false\"";
      case 'a': return "artefact=\"Artefact\"";
      case 'C': return "artefact=\"Artefact\" chain=\"1\"";
      case 'c': return "chipColor=\"Blue\" chain=\"1\"";
      case 'f': return "mushroom=\"11\" bubble=\"1\"";
      case 'F': return "mushroom=\"21\"";
      case 'G': return "mushroom=\"22\"";
      case 'k': return "chipColor=\"Blue\" carpet=\"true\"";
      case 'K': return "chipColor=\"Blue\" carpet=\"true\" chain=\"1\"";
      case 'h': return "barrelOfHoney=\"true\"";
      case 'j': return "chipColor=\"Blue\" jelly=\"true\"";
      case 'S': return "chipColor=\"Blue\" shutter=\"2\"";
      default: ADD_FAILURE() << "unknown picture cell '" << ch << "'"; return "";
    }
  }
};
