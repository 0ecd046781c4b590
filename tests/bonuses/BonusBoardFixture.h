// Bonus tests on a live board drawn as a small picture, with the game clock stepped by hand
// and every blast's hit recorded with the time it lands.
//
//   GameField* f = BuildAscii({"......",
//                              "..#.H.",
//                              "......"});
//   Fire(f, 4, 1);          // picture coordinates
//   Step(60);
//   recorder.Of("HitCell")  // every cell the blasts reached, with its time
#pragma once

#include <string>
#include <vector>

#include "field/BoardSeams.h"
#include "field/CellData.h"
#include "field/ItemData.h"
#include "field/LiveBoardHooks.h"
#include "field/WallData.h"
#include "match/bonuses/BoardBonuses.h"
#include "match/bonuses/BonusHits.h"
#include "match/bonuses/BonusView.h"
#include "match/bonuses/BonusesActivator.h"
#include "engine/core/Time.h"
#include "liveboard/LiveBoardFixture.h"

// Every hit of the board (cells, plates, covers, items, walls, kills) and every piece that
// fires, with the game time each lands.
class HitRecorder : public BonusHits, public IHitObserver {
 public:
  struct Call {
    std::string what;  // HitCell, HitPlate, HitBlock, HitItem, KillItem, HitWall, Activate
    int x = -1, y = -1;  // data coordinates of the cell
    double at = 0;       // game time the hit lands (Activate: when the piece fired)
    double removeAt = 0;
    GameItem kind = GameItem::None;  // HitCell: the blast; KillItem, Activate: the item
    const WallData* wall = nullptr;
  };
  std::vector<Call> calls;

  std::vector<Call> Of(const std::string& what) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.what == what) out.push_back(c);
    return out;
  }
  // The first call of that kind on the cell; null when none.
  const Call* Find(const std::string& what, int x, int y) const {
    for (const Call& c : calls)
      if (c.what == what && c.x == x && c.y == y) return &c;
    return nullptr;
  }
  int Count(const std::string& what, int x, int y) const {
    int n = 0;
    for (const Call& c : calls) n += c.what == what && c.x == x && c.y == y;
    return n;
  }

  void BonusFired(GameField&, BonusView& piece) override {
    CellData* cell = piece.data ? piece.data->cellData : nullptr;
    Add("Activate", cell, 0, 0, piece.data ? piece.data->gameItem : GameItem::None);
  }
  void OnHitCell(GameItem bonus, const CellData& cell, float delay, float removeDelay) override {
    Add("HitCell", &cell, delay, removeDelay, bonus);
  }
  void OnHitPlate(const CellData& cell, float delay) override { Add("HitPlate", &cell, delay, 0); }
  void OnHitBlock(const CellData& cell, float delay) override { Add("HitBlock", &cell, delay, 0); }
  void OnHitItem(const ItemData& item, float delay, float removeDelay) override {
    Add("HitItem", item.cellData, delay, removeDelay, item.gameItem);
  }
  void OnKillItem(const ItemData* item, float delay, float removeDelay, bool effective) override {
    if (effective) Add("KillItem", item->cellData, delay, removeDelay, item->gameItem);
  }
  void OnHitWall(const WallData& wall, float delay, float removeDelay) override {
    Add("HitWall", nullptr, delay, removeDelay);
    calls.back().wall = &wall;
  }

 private:
  void Add(const char* what, const CellData* cell, float delay, float removeDelay, GameItem kind = GameItem::None) {
    double now = engine::Time::GameTime();
    calls.push_back({what, cell ? cell->x : -1, cell ? cell->y : -1, now + delay, now + removeDelay, kind, nullptr});
  }
};

class BonusBoardTest : public LiveBoardTest {
 protected:
  struct Level : ILevelState {
    bool over = false;
    bool GameOver() const override { return over; }
  };

  // One character per cell, rows top to bottom (picture (x, y) is data (x + 1, y + 1)):
  //   .  a chip        H V X  line pieces (X: both lines)      s b B M  SmallBomb, Bomb, BigBomb, MegaBomb; C ColorBomb
  //   D  a dish (its top-left cell; d: its other three cells)
  //   #  a box         c  a chip under a chain     p  a chip on a plate     _  no cell
  // `walls` are Wall elements in picture coordinates, as level files write them.
  GameField* BuildAscii(const std::vector<std::string>& picture, const std::string& walls = "") {
    return BuildCells(picture, walls, [](char ch) { return CellText(ch); });
  }
  // The same with another reading of the picture's characters.
  template <class Text>
  GameField* BuildCells(const std::vector<std::string>& picture, const std::string& extra, Text text) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : picture) {
      rows.emplace_back();
      for (char ch : line) rows.back().push_back(text(ch));
    }
    GameField* f = BuildPainted(static_cast<int>(picture.front().size()), static_cast<int>(picture.size()), rows, extra);
    f->fieldData->seams.level = &level;
    bonuses.Attach(board);
    hub = BonusesActivator::For(*f);
    hub->hits = &recorder;
    board.hitObserver = &recorder;
    return f;
  }

  static CellData* At(GameField* f, int px, int py) { return f->GetCellByCoord(px + 1, py + 1); }
  static BonusView* Piece(GameField* f, int px, int py) {
    CellData* c = At(f, px, py);
    return c && c->itemData ? dynamic_cast<BonusView*>(c->itemData->itemView.Get()) : nullptr;
  }
  // Fires the piece at picture (px, py) now, as the final blast does.
  void Fire(GameField* f, int px, int py) {
    BonusView* piece = Piece(f, px, py);
    ASSERT_NE(piece, nullptr) << "no piece at " << px << "," << py;
    piece->Activate();
  }
  // Game time of the frame that follows.
  static double Now() { return engine::Time::GameTime(); }
  static constexpr double kHalfFrame = 0.5 / 60;

  Level level;
  BoardBonuses bonuses;
  HitRecorder recorder;
  BonusesActivator* hub = nullptr;

 private:
  static std::string CellText(char ch) {
    switch (ch) {
      case '.': return "chipColor=\"Blue\"";
      case '#': return "blockerDynamic=\"1\"";
      case 'c': return "chipColor=\"Blue\" chain=\"1\"";
      case 'p': return "chipColor=\"Blue\" bubble=\"1\"";
      case '_': return "exist=\"false\"";
      case 'H': return "bonus=\"LineHorizontal\"";
      case 'h': return "bonus=\"LineHorizontal\" chain=\"1\"";
      case 'V': return "bonus=\"LineVertical\"";
      case 'X': return "bonus=\"LineBoth\"";
      case 's': return "bonus=\"SmallBomb\"";
      case 'b': return "bonus=\"Bomb\"";
      case 'B': return "bonus=\"BigBomb\"";
      case 'M': return "bonus=\"MegaBomb\"";
      case 'C': return "bonus=\"ColorBomb\"";
      case 'A': return "bonus=\"Airplane\"";
      case 'R': return "bonus=\"Rainbow\"";
      case 'P': return "bonus=\"Airplane\" carpet=\"true\"";
      case 'D': return "dish=\"2\"";
      case 'd': return "";
      default: ADD_FAILURE() << "unknown picture cell '" << ch << "'"; return "";
    }
  }
};
