// Boards drawn as text, a manual clock, and a recorder of every hit, death and bonus firing with
// the game time it happened at.
//
//   GameField* f = Draw({"r r g",
//                        "X2 r/C2I1 .",
//                        "* * S2/P"});
//   board.HitBlock(*f, *Cell(1, 1), 0);
//   RunTo(0.15);                         // one frame, to 0.15 s after the board was drawn
//   EXPECT_EQ(recorder.Count(HitRecorder::Kind::KillItem), 1);
//
// One token per cell, separated by spaces, rows top to bottom. Token column c, row r is the
// field cell (c + 1, r + 1) (the field has a ring of border cells); Cell(c, r) returns it.
//   Main part, one letter and an optional lives digit (the item's lives):
//     r g b v y o  a chip of that colour (Red, Green, Blue, Violet, Yellow, Orange)
//     *            a chip of colour (x + 2y) mod 6 at field cell (x, y): no two side
//                  neighbours drawn so share one
//     .            an existing cell without an item     #  no cell
//     X box (static blocker)   D dynamic blocker   S stone   G ground   K coconut
//     H log lying (horizontal)  V log standing (vertical)   F colourless flask   W bush
//     M mushroom (lives, group 1)   E barrel of honey   O polaroid
//     Q compass, its arrow after it: QU QR QD QL (no lives digit)
//   Covers after '/', each a letter and an optional lives digit:
//     C chain   I ice   J jelly   L cloud   P plate   A carpet
//     U shutter: on its top cell, the digit is its height and lives
// Walls: WallRight(c, r) and WallBelow(c, r) make the level text of a wall, passed to Draw.
#pragma once

#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "field/GameParameters.h"
#include "field/LiveBoardHooks.h"
#include "field/WallData.h"
#include "engine/core/Time.h"
#include "liveboard/LiveBoardFixture.h"

// Records what the hit rules did and asked, in order, with the game time of each call. As the
// live board's hooks it also answers the goals panel's questions: `goals` lists the kinds (and
// colours) the level collects.
class HitRecorder : public HitHooks, public IHitObserver {
 public:
  enum class Kind {
    HitCell, HitPlate, HitBlock, HitItem, HitWall, KillItem, Activate,
    UpdateGoal, CheckGoals, CheckGoalsWithDelay, CountKill, HitSnail, HitBulbs, HitColumn, HitPolaroid, SpillHoney,
    BushHit, JellyDamaged, FlowerHit, UpdatePlaids
  };
  struct Event {
    Kind kind;
    double time;
    int x = -1, y = -1;  // field cell, -1 when none
    GameItem item = GameItem::None;
    ItemColor color = ItemColor::None;
    float delay = 0, removeDelay = 0;
    bool effective = true;
    const void* record = nullptr;
  };
  struct Goal {
    GameItem item;
    ItemColor color;
  };
  std::vector<Event> events;
  std::vector<Goal> goals;
  bool plaidsTake = false;  // what UpdatePlaids answers

  int Count(Kind kind) const {
    int n = 0;
    for (const Event& e : events) n += e.kind == kind;
    return n;
  }
  // The events of one kind, in order.
  std::vector<Event> Of(Kind kind) const {
    std::vector<Event> out;
    for (const Event& e : events)
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  void Clear() { events.clear(); }

  // Observer.
  void OnHitCell(GameItem bonus, const CellData& cell, float hitDelay, float dataRemoveDelay) override {
    Event e = CellEvent(Kind::HitCell, cell, hitDelay);
    e.item = bonus;
    e.removeDelay = dataRemoveDelay;
    Add(e);
  }
  void OnHitPlate(const CellData& cell, float delay) override { Add(CellEvent(Kind::HitPlate, cell, delay)); }
  void OnHitBlock(const CellData& cell, float delay) override { Add(CellEvent(Kind::HitBlock, cell, delay)); }
  void OnHitItem(const ItemData& item, float animationDelay, float dataRemoveDelay) override {
    Add(ItemEvent(Kind::HitItem, &item, animationDelay, dataRemoveDelay));
  }
  void OnHitWall(const WallData& wall, float animationDelay, float dataRemoveDelay) override {
    Event e{Kind::HitWall, Now(), wall.cell1xIndex, wall.cell1yIndex, GameItem::Wall, ItemColor::None, animationDelay,
            dataRemoveDelay};
    e.record = &wall;
    Add(e);
  }
  void OnKillItem(const ItemData* item, float animationDelay, float dataRemoveDelay, bool effective) override {
    Event e = ItemEvent(Kind::KillItem, item, animationDelay, dataRemoveDelay);
    e.effective = effective;
    Add(e);
  }
  void OnActivate(const ItemData& bonus, float delay) override { Add(ItemEvent(Kind::Activate, &bonus, delay, 0)); }

  // Hooks.
  bool ContainsGoal(GameItem item, ItemColor color) override {
    for (const Goal& g : goals)
      if (g.item == item && (g.color == ItemColor::None || g.color == color)) return true;
    return false;
  }
  void UpdateGoal(GameItem item, ItemColor color, int count, float delay) override {
    Event e{Kind::UpdateGoal, Now(), -1, -1, item, color, delay};
    e.removeDelay = static_cast<float>(count);
    Add(e);
  }
  bool UpdatePlaids(GameField&, ItemColor color, int, float delay) override {
    Event e{Kind::UpdatePlaids, Now()};
    e.color = color;
    e.delay = delay;
    Add(e);
    return plaidsTake;
  }
  void CheckGoals() override { Add({Kind::CheckGoals, Now()}); }
  void CheckGoalsWithDelay() override { Add({Kind::CheckGoalsWithDelay, Now()}); }
  void CountGameItemKill(GameItem item, ItemColor color, engine::Vector3, int, float delay) override {
    Add({Kind::CountKill, Now(), -1, -1, item, color, delay});
  }
  void HitSnail(GameField&, SnailData& snail, float delay) override { Add(ItemEvent(Kind::HitSnail, &snail, delay, 0)); }
  void HitBulbs(GameField&, CellData& cell, float delay, ItemColor color) override {
    Event e = CellEvent(Kind::HitBulbs, cell, delay);
    e.color = color;
    Add(e);
  }
  void HitColumn(GameField&, ItemData& column, float delay) override { Add(ItemEvent(Kind::HitColumn, &column, delay, 0)); }
  void HitPolaroid(GameField&, CellData& cell, float delay) override {
    Add(CellEvent(Kind::HitPolaroid, cell, delay));
  }
  void SpillHoney(GameField&, CellData& cell, float delay) override {
    Add(CellEvent(Kind::SpillHoney, cell, delay));
  }
  void BushHit(GameField&) override { Add({Kind::BushHit, Now()}); }
  void JellyDamaged(GameField&) override { Add({Kind::JellyDamaged, Now()}); }
  void FlowerHit(GameField&, ItemData& flower) override { Add(ItemEvent(Kind::FlowerHit, &flower, 0, 0)); }

  static double Now() { return engine::Time::GameTime(); }

 private:
  void Add(const Event& e) { events.push_back(e); }
  static Event CellEvent(Kind kind, const CellData& cell, float delay) {
    Event e{kind, Now()};
    e.x = cell.x;
    e.y = cell.y;
    e.delay = delay;
    return e;
  }
  static Event ItemEvent(Kind kind, const ItemData* item, float delay, float removeDelay) {
    Event e{kind, Now()};
    if (item) {
      if (item->cellData) {
        e.x = item->cellData->x;
        e.y = item->cellData->y;
      }
      e.item = item->gameItem;
      e.color = item->itemColor;
    }
    e.delay = delay;
    e.removeDelay = removeDelay;
    e.record = item;
    return e;
  }
};

class AsciiBoardTest : public LiveBoardTest {
 protected:
  void SetUp() override {
    LiveBoardTest::SetUp();
    board.hitHooks = &recorder;
    board.hitObserver = &recorder;
  }

  // Builds the drawn board with the live board behind it and lets it rest for a second; the
  // recorder is cleared afterwards. An unknown letter fails the test.
  GameField* Draw(const std::vector<std::string>& picture, const std::string& walls = "") {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<std::string>> tokens;
    for (const std::string& line : picture) {
      std::istringstream in(line);
      std::vector<std::string> row;
      std::vector<std::string> drawn;
      std::string token;
      while (in >> token) {
        row.push_back(Attributes(token, static_cast<int>(row.size()) + 1, static_cast<int>(rows.size()) + 1));
        drawn.push_back(token);
      }
      rows.push_back(std::move(row));
      tokens.push_back(std::move(drawn));
    }
    field = Build(Level(rows, walls), &board);
    for (size_t r = 0; r < tokens.size(); ++r)
      for (size_t c = 0; c < tokens[r].size(); ++c) {
        const std::string& token = tokens[r][c];
        CellData* cell = Cell(static_cast<int>(c), static_cast<int>(r));
        ItemData* item = cell->itemData;
        if (token[0] == '.' && item) {  // construction fills covered cells
          field->fieldData->RemoveItem(item);
          if (ItemView* v = item->itemView.Get()) engine::Destroy(v->gameObject());
          cell->itemData = nullptr;
        } else if (item && token.size() > 1 && std::isdigit(static_cast<unsigned char>(token[1]))) {
          item->lives = token[1] - '0';  // also for kinds whose level text has no lives
        }
      }
    board.Attach(*field);
    Step(60);  // every piece rests and searches once; the first check runs
    board.checksRun = 0;
    recorder.Clear();
    Mark();
    return field;
  }

  // The cell of token column c, row r.
  CellData* Cell(int c, int r) const { return field->GetCellByCoord(c + 1, r + 1); }
  ItemData* Item(int c, int r) const { return Cell(c, r)->itemData; }

  static std::string WallRight(int c, int r) { return Wall(c, r, c + 1, r); }
  static std::string WallBelow(int c, int r) { return Wall(c, r, c, r + 1); }
  WallData* WallAt(int c1, int r1, int c2, int r2) const {
    return field->fieldData->GetWall(Cell(c1, r1), Cell(c2, r2));
  }

  // The manual clock. Advance runs one frame of `seconds`; Mark notes the time and RunTo runs
  // one frame that ends exactly `seconds` after the mark (sums of float steps drift by a few
  // nanoseconds, enough to miss a delayed call due at the very boundary).
  void Advance(float seconds) { Eng().Step(seconds); }
  void Mark() { mark_ = Now(); }
  void RunTo(double seconds) {
    double dt = mark_ + seconds - Now();
    if (dt > 0) Eng().Step(dt);
  }
  static double Now() { return engine::Time::GameTime(); }

  GameField* field = nullptr;
  HitRecorder recorder;  // outlives the engine's teardown with the board

 private:
  double mark_ = 0;

 private:
  static std::string Wall(int c1, int r1, int c2, int r2) {
    return "<Wall fieldPart=\"0\" x1=\"" + std::to_string(c1) + "\" y1=\"" + std::to_string(r1) + "\" x2=\"" +
           std::to_string(c2) + "\" y2=\"" + std::to_string(r2) + "\" />";
  }

  // The level attributes of one token at field cell (x, y).
  static std::string Attributes(const std::string& token, int x, int y) {
    static const char* const kColorNames[] = {"Blue", "Green", "Red", "Violet", "Yellow", "Orange"};
    std::string out;
    auto attr = [&out](const std::string& name, const std::string& value) {
      out += name + "=\"" + value + "\" ";
    };
    auto livesAt = [&token](size_t i, int fallback) {
      return i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])) ? token[i] - '0' : fallback;
    };
    char m = token.empty() ? '?' : token[0];
    int lives = livesAt(1, 1);
    std::string n = std::to_string(lives);
    switch (m) {
      case 'r': attr("chipColor", "Red"); break;
      case 'g': attr("chipColor", "Green"); break;
      case 'b': attr("chipColor", "Blue"); break;
      case 'v': attr("chipColor", "Violet"); break;
      case 'y': attr("chipColor", "Yellow"); break;
      case 'o': attr("chipColor", "Orange"); break;
      case '*': attr("chipColor", kColorNames[(x + 2 * y) % 6]); break;  // the order of kChipColors
      case '.': break;
      case '#': attr("exist", "false"); break;
      case 'X': attr("blockerStatic", n); break;
      case 'D': attr("blockerDynamic", n); break;
      case 'S': attr("stone", n); break;
      case 'G': attr("ground", n); break;
      case 'K': attr("coconut", n); break;
      case 'H': attr("log", "1"); break;
      case 'V': attr("log", "2"); break;
      case 'F': attr("flask", "Flask"); break;
      case 'W': attr("bush", n); break;
      case 'M': attr("mushroom", n + "1"); break;
      case 'E': attr("barrelOfHoney", "true"); break;
      case 'O': attr("polaroid", "Polaroid"); break;
      case 'Q': {
        const char* direction = token.size() < 2 ? "" : token[1] == 'U' ? "Up" : token[1] == 'R' ? "Right"
                                                      : token[1] == 'D' ? "Down" : token[1] == 'L' ? "Left" : "";
        if (*direction) attr("compass", direction);
        else ADD_FAILURE() << "a compass needs its arrow (U, R, D or L): " << token;
        break;
      }
      default: ADD_FAILURE() << "unknown board letter " << m << " in " << token;
    }
    size_t slash = token.find('/');
    if (slash == std::string::npos) return out;
    for (size_t i = slash + 1; i < token.size(); ++i) {
      char k = token[i];
      if (std::isdigit(static_cast<unsigned char>(k))) continue;
      std::string v = std::to_string(livesAt(i + 1, 1));
      switch (k) {
        case 'C': attr("chain", v); break;
        case 'I': attr("ice", v); break;
        case 'J': attr("jelly", "true"); break;
        case 'L': attr("cloud", v); break;
        case 'P': attr("bubble", v); break;
        case 'A': attr("carpet", "true"); break;
        case 'U': attr("shutter", v); break;
        default: ADD_FAILURE() << "unknown cover letter " << k << " in " << token;
      }
    }
    return out;
  }
};
