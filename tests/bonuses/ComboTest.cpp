// Two swapped bonuses: which combination a pair makes, what dies when, where and when the
// combination's blast lands, and the pairs that make none.
#include <cmath>
#include <cstdlib>
#include <set>

#include "BonusBoardFixture.h"
#include "harness/autoplay/AutoPlayer.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "match/bonuses/AirplaneBonus.h"
#include "match/bonuses/AirplaneTargets.h"
#include "match/bonuses/ColorBombActivator.h"
#include "match/bonuses/ComboMaker.h"

namespace {
constexpr ItemColor R = ItemColor::Red, G = ItemColor::Green;
constexpr GameItem H = GameItem::LineHorizontal, V = GameItem::LineVertical;

bool IsLineKind(GameItem k) { return k == H || k == V; }
}  // namespace

class ComboTest : public BonusBoardTest {
 protected:
  // A 7 x 7 board of chips with `pair` at picture (2, 3) and (3, 3).
  GameField* BuildPair(const std::string& pair, const std::string& extra = ".......") {
    std::vector<std::string> rows(7, ".......");
    rows[3] = ".." + pair + "...";
    rows[4] = extra;
    return BuildAscii(rows);
  }
  // Swipes the piece at picture (2, 3) onto (3, 3); the game time of the swap.
  double SwapPair(GameField* f) {
    double t0 = Now();
    f->SwipeCell(*At(f, 2, 3), SwipeDirection::SWIPE_RIGHT);
    return t0;
  }
  void StepFor(double seconds) {
    double end = Now() + seconds;
    while (Now() < end) Step();
  }
  // The kills of bonus pieces in the cell.
  std::vector<HitRecorder::Call> KillsIn(int px, int py) const {
    std::vector<HitRecorder::Call> out;
    for (const auto& c : recorder.Of("KillItem"))
      if (c.x == px + 1 && c.y == py + 1 && c.kind != GameItem::ColorChip) out.push_back(c);
    return out;
  }
};

TEST_F(ComboTest, EachPairFiresItsCombinationWithItsKillDelaysAndHitTimes) {
  const GameParameters& p = GameParameters::Instance();
  const double delay = p.combinationRemoveDataDelay + 0.1;
  // Picture coordinates of a hit relative to the target cell (3, 3).
  using Timing = double (*)(int px, int py, GameItem kind);
  struct Kill {
    int px;
    double at, removeAt;  // after the swap
  };
  struct Case {
    const char* pair;
    const char* row;  // null: no combination
    double comboDelay;
    std::vector<Kill> kills;  // of the pieces in row 3
    Timing hitTime;           // after the swap; null: not checked here
    float reach;              // every cell within it is hit, none beyond (0: the lines' own cells)
    bool refused = false;     // the row takes the pair but a piece cannot fire
  };
  auto lines = [](int px, int py, GameItem kind) {
    const GameParameters& q = GameParameters::Instance();
    int d = kind == H ? std::abs(px - 3) : std::abs(py - 3);
    return q.combinationRemoveDataDelay + 0.1 + q.lineActivationDelay + q.lineRemoveDelay * d;
  };
  const double lineData = p.lineRemoveDelay + delay + p.lineActivationDelay + p.dataLineRemoveDelay;
  const double bombs = p.bombsComboActivationDelay + delay;
  // The partner an airplane carries dies once a bomb's wave would have passed its cell.
  const double carried =
      delay + 1 / p.bombExplosionSpeed + p.explosionWaveDelay + p.explosionDieDelay + p.explosionDataRemoveDelay;
  // Two airplanes: the target one leaves with a 1.5 blast of its cell.
  auto twoAirplanes = [](int px, int py, GameItem) {
    const GameParameters& q = GameParameters::Instance();
    return q.combinationRemoveDataDelay + 0.1 + std::hypot(px - 3, py - 3) / q.bombExplosionSpeed + q.explosionDieDelay;
  };
  const Case cases[] = {
      {"HV", "both lines", delay, {{2, 0.1, lineData}, {3, 0.1, lineData}}, lines, 0},
      {"HH", "both lines", delay, {{2, 0.1, lineData}, {3, 0.1, lineData}}, lines, 0},
      {"VV", "both lines", delay, {{2, 0.1, lineData}, {3, 0.1, lineData}}, lines, 0},
      {"bb", "big bomb", bombs, {{2, bombs + 0.1, bombs}, {3, bombs + 0.1, bombs}},
       [](int px, int py, GameItem) {
         const GameParameters& q = GameParameters::Instance();
         double d = std::hypot(px - 3, py - 3);
         return q.bombsComboActivationDelay + q.combinationRemoveDataDelay + 0.1 + d / q.bombExplosionSpeed +
                q.explosionDieDelay;
       },
       3.2f},
      {"Hb", "big lines", delay, {{2, delay + 0.1, 2 * delay}, {3, delay + 0.1, 2 * delay}}, lines, 0},
      {"bV", "big lines", delay, {{2, delay + 0.1, 2 * delay}, {3, delay + 0.1, 2 * delay}}, lines, 0},
      {"CC", "super bomb", delay + 1.6, {{2, delay, delay}, {3, delay + 1.6, 2 * delay + 1.6}},
       [](int px, int py, GameItem) {
         const GameParameters& q = GameParameters::Instance();
         double d = std::hypot(px - 3, py - 3);
         return q.combinationRemoveDataDelay + 0.1 + 1.6 + d / q.bombExplosionSpeed + q.explosionDieDelay;
       },
       99},
      // The colour bomb moves to the target cell; the line, now in the swiped cell, dies at once.
      {"CH", "colour bomb", delay + 1.0, {{2, delay, delay}}, nullptr, 0},
      {"bC", "colour bomb", delay + 1.0, {{2, delay, delay}}, nullptr, 0},
      // The swiped airplane dies; the target one and two more leave.
      {"AA", "two airplanes", delay, {{2, delay + 0.1, delay}}, twoAirplanes, 1.5f},
      // The airplane leaves from the target cell whichever was swiped; its partner dies in the other.
      {"AH", "airplane carrying", delay, {{2, delay + 0.1, carried}}, nullptr, 0},
      {"VA", "airplane carrying", delay, {{2, delay + 0.1, carried}}, nullptr, 0},
      {"Ab", "airplane carrying", delay, {{2, delay + 0.1, carried}}, nullptr, 0},
      {"BA", "airplane carrying", delay, {{2, delay + 0.1, carried}}, nullptr, 0},  // carried as a bomb
      {"AC", "colour bomb", delay + 1.0, {{2, delay, delay}}, nullptr, 0},
      {"CA", "colour bomb", delay + 1.0, {{2, delay, delay}}, nullptr, 0},
      {"RA", "airplane carrying", 0, {}, nullptr, 0, true},  // a piece that cannot fire is never carried
      {"AX", "airplane carrying", delay, {{2, delay + 0.1, carried}}, nullptr, 0},  // carried as a bomb
      {"BH", nullptr, 0, {}, nullptr, 0},  // a BigBomb is no Bomb
      {"sb", nullptr, 0, {}, nullptr, 0},
      {"XH", nullptr, 0, {}, nullptr, 0},  // a two-line piece is no line
      {"MV", nullptr, 0, {}, nullptr, 0},
  };
  auto kindOf = [](char ch) {
    switch (ch) {
      case 'H': return H;
      case 'V': return V;
      case 'b': return GameItem::Bomb;
      case 'B': return GameItem::BigBomb;
      case 's': return GameItem::SmallBomb;
      case 'M': return GameItem::MegaBomb;
      case 'X': return GameItem::LineBoth;
      case 'A': return GameItem::Airplane;
      case 'R': return GameItem::Rainbow;
      default: return GameItem::ColorBomb;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pair);
    GameItem k1 = kindOf(c.pair[0]), k2 = kindOf(c.pair[1]);
    const ComboMaker::Row* row = ComboMaker::Find(k1, k2);
    EXPECT_EQ(row, ComboMaker::Find(k2, k1)) << "either order";
    EXPECT_EQ(row ? std::string(row->name) : "none", c.row ? c.row : "none");

    GameField* f = BuildPair(c.pair);
    recorder.calls.clear();
    ItemData* a = At(f, 2, 3)->itemData;
    ItemData* b = At(f, 3, 3)->itemData;
    EXPECT_EQ(ComboMaker::Combines(*At(f, 2, 3), *At(f, 3, 3)) != nullptr, c.row && !c.refused);
    int moves = board.movesTaken;
    double t0 = SwapPair(f);
    EXPECT_EQ(board.movesTaken, moves + 1);
    if (!c.row || c.refused) {
      // No combination: a plain swap, after which each fires as a bonus swapped with a piece
      // (a Rainbow never fires).
      EXPECT_EQ(At(f, 2, 3)->itemData, b);
      EXPECT_EQ(At(f, 3, 3)->itemData, a);
      StepFor(1.5);
      EXPECT_EQ(recorder.Find("Activate", 4, 4) != nullptr, k1 != GameItem::Rainbow);
      EXPECT_EQ(recorder.Find("Activate", 3, 4) != nullptr, k2 != GameItem::Rainbow);
      for (const CellData& cell : f->fieldData->cellsData)
        if (ItemView* v = cell.itemData ? cell.itemData->itemView.Get() : nullptr) {
          EXPECT_FALSE(v->willRemoved) << "no piece is left stuck at " << cell.x << "," << cell.y;
        }
      f->Clear();
      continue;
    }
    EXPECT_NEAR(bonuses.ComboActivationDelay(), c.comboDelay, 1e-4);
    EXPECT_TRUE(a->itemView->willRemoved);
    EXPECT_FALSE(a->itemView->Interactable()) << "no tap or swap takes a merging piece";
    StepFor(c.comboDelay + 0.3);

    for (const Kill& k : c.kills) {
      auto kills = KillsIn(k.px, 3);
      ASSERT_EQ(kills.size(), 1u) << "piece at " << k.px;
      EXPECT_NEAR(kills[0].at - t0, k.at, kHalfFrame) << k.px;
      EXPECT_NEAR(kills[0].removeAt - t0, k.removeAt, kHalfFrame) << k.px;
    }
    if (c.hitTime) {
      auto hits = recorder.Of("HitCell");
      ASSERT_FALSE(hits.empty());
      std::set<std::pair<int, int>> hit;
      for (const auto& h : hits) {
        int px = h.x - 1, py = h.y - 1;
        hit.insert({px, py});
        EXPECT_NEAR(h.at - t0, c.hitTime(px, py, h.kind), kHalfFrame) << px << "," << py;
      }
      if (c.reach > 0) {
        for (int py = 0; py < 7; ++py)
          for (int px = 0; px < 7; ++px)
            EXPECT_EQ(hit.count({px, py}) > 0, std::hypot(px - 3, py - 3) <= c.reach) << px << "," << py;
      }
    }
    recorder.calls.clear();
    StepFor(3);
    f->Clear();
  }
}

TEST_F(ComboTest, ALineAndABombFireSixLinesInTheirOrderAndSkipThoseBeyondTheField) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;  // swiped at (tx - 1, ty), target at (tx, ty)
    int tx, ty;
    // Each line as (horizontal, the row or column it sweeps) in picture coordinates.
    std::vector<std::pair<bool, int>> order;
  } cases[] = {
      {"inside", {".....", ".....", ".Hb..", ".....", "....."}, 2, 2,
       {{true, 3}, {true, 2}, {true, 1}, {false, 3}, {false, 2}, {false, 1}}},
      {"top row", {"Hb...", ".....", "....."}, 1, 0, {{true, 1}, {true, 0}, {false, 2}, {false, 1}, {false, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameField* f = BuildAscii(c.picture);
    f->SwipeCell(*At(f, c.tx - 1, c.ty), SwipeDirection::SWIPE_RIGHT);
    StepFor(0.6);
    std::vector<std::pair<bool, int>> seen;
    for (const auto& h : recorder.Of("HitCell")) {
      ASSERT_TRUE(IsLineKind(h.kind));
      if (!f->GetCellByCoord(h.x, h.y)->exist) continue;  // the border ring around the field
      std::pair<bool, int> line{h.kind == H, h.kind == H ? h.y - 1 : h.x - 1};
      if (std::find(seen.begin(), seen.end(), line) == seen.end()) seen.push_back(line);
    }
    EXPECT_EQ(seen, c.order);
    recorder.calls.clear();
    StepFor(3);
    f->Clear();
  }
}

TEST_F(ComboTest, AColourBombTurnsItsTargetsIntoPiecesOfTheOtherKindAndFiresThemOneAfterTheOther) {
  const GameParameters& p = GameParameters::Instance();
  struct Case {
    const char* name;
    char other;
    std::set<GameItem> kinds;
  } cases[] = {{"bomb", 'b', {GameItem::Bomb}}, {"line", 'H', {H, V}}, {"line", 'V', {H, V}},
               {"airplane", 'A', {GameItem::Airplane}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Red pieces two cells apart, so no bomb reaches another; the one under a chain is blocked.
    GameField* f = BuildAscii({std::string("C") + c.other + ".c...", ".......", "......."});
    f->fieldData->availableColors.colors.clear();
    f->fieldData->availableColors.colors.emplace_back(R, 100);
    for (CellData& cell : f->fieldData->cellsData)
      if (cell.itemData && cell.itemData->gameItem == GameItem::ColorChip) cell.itemData->itemColor = G;
    const std::vector<std::pair<int, int>> reds = {{6, 0}, {0, 2}, {2, 2}, {4, 2}, {6, 2}};
    for (auto [x, y] : reds) At(f, x, y)->itemData->itemColor = R;
    At(f, 3, 0)->itemData->itemColor = R;
    ColorBombActivator* bomb = hub->ColorBomb();

    f->SwipeCell(*At(f, 0, 0), SwipeDirection::SWIPE_RIGHT);
    double guard = Now() + 5;
    while (!bomb->ColorBombActivated() && Now() < guard) Step();
    ASSERT_TRUE(bomb->ColorBombActivated());
    // Every bolt has landed: the red pieces are pieces of the other kind now, the blocked one
    // is still a red chip.
    while (bomb->ColorBombActivated() && bomb->HitItems().size() < reds.size() + 1 && Now() < guard) Step();
    std::vector<ItemView*> marked = bomb->HitItems();
    ASSERT_EQ(marked.size(), reds.size() + 1);
    std::vector<std::pair<size_t, std::pair<int, int>>> converted;  // marking index, cell
    for (auto [x, y] : reds) {
      ItemData* item = At(f, x, y)->itemData;
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(c.kinds.count(item->gameItem)) << x << "," << y << " is " << BoardEnum::Name(item->gameItem);
      auto at = std::find(marked.begin(), marked.end(), item->itemView.Get());
      ASSERT_NE(at, marked.end());
      converted.push_back({static_cast<size_t>(at - marked.begin()), {x, y}});
    }
    std::sort(converted.begin(), converted.end());
    EXPECT_EQ(At(f, 3, 0)->itemData->gameItem, GameItem::ColorChip) << "a blocked target is not converted";
    EXPECT_EQ(At(f, 3, 0)->itemData->itemColor, R);

    while (bomb->ColorBombActivated() && Now() < guard) Step();
    ASSERT_FALSE(bomb->ColorBombActivated());
    double finished = Now();
    if (c.other == 'A')
      for (auto [x, y] : reds) {
        auto* airplane = dynamic_cast<AirplaneBonus*>(At(f, x, y)->itemData->itemView.Get());
        ASSERT_NE(airplane, nullptr) << x << "," << y;
        EXPECT_EQ(airplane->Mode(), AirplaneMode::NoHitAround) << "it leaves without hitting around";
        EXPECT_FALSE(airplane->listenTargetView) << "and keeps its first aim";
      }
    bool blockedHit = false;
    for (const auto& h : recorder.Of("HitCell")) blockedHit |= h.kind == GameItem::ColorBomb && h.x == 4 && h.y == 1;
    EXPECT_TRUE(blockedHit) << "the blocked target is hit at the end";
    StepFor(1.5);
    // In marking order, one after the other (a line's blast may set one off earlier).
    int n = 0;
    for (const auto& [index, cell] : converted) {
      auto [x, y] = cell;
      ++n;
      EXPECT_EQ(recorder.Count("Activate", x + 1, y + 1), 1) << x << "," << y << " fires once";
      const HitRecorder::Call* fired = recorder.Find("Activate", x + 1, y + 1);
      ASSERT_NE(fired, nullptr);
      if (c.other == 'b') EXPECT_NEAR(fired->at, finished + n * p.colorBonusActivationDelay, 2 * kHalfFrame) << n;
      else EXPECT_LE(fired->at, finished + n * p.colorBonusActivationDelay + 2 * kHalfFrame) << n;
    }
    recorder.calls.clear();
    StepFor(3);
    f->Clear();
  }
}

TEST_F(ComboTest, NothingCombinesOnceTheGameIsOverAndACombinationUnderWayFiresNoOtherBonus) {
  struct Case {
    const char* name;
    bool overBeforeSwap, overAfterSwap;
    bool combines, bombFires;
  } cases[] = {
      {"playing", false, false, true, true},
      {"over after the swap", false, true, true, false},
      {"over before the swap", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameField* f = BuildPair("HV", "...b...");  // the cross's column reaches the bomb at (3, 4)
    level.over = c.overBeforeSwap;
    float delay = -1;
    ComboMaker* maker = ComboMaker::MakeCombo(*f, *At(f, 2, 3), *At(f, 3, 3), delay);
    EXPECT_EQ(maker != nullptr, c.combines);
    level.over = c.overAfterSwap;
    StepFor(1.5);
    EXPECT_EQ(recorder.Find("Activate", 4, 5) != nullptr, c.bombFires);
    if (c.combines) {
      EXPECT_NE(recorder.Find("HitCell", 4, 5), nullptr) << "the blast still reaches it";
    }
    level.over = false;
    recorder.calls.clear();
    StepFor(2);
    f->Clear();
  }
}

TEST_F(ComboTest, TheHeadlessPlayerSwapsTwoBonusesSideBySideAndCountsWhatWentOff) {
  GameField* f = BuildPair("HV");
  AutoPlayer player(*f, board, 1, [this] { Step(); });
  AutoPlayer::Result r = player.Play(1);
  EXPECT_EQ(r.end, AutoPlayer::End::Done) << r.reason;
  EXPECT_EQ(r.combos, (std::map<std::string, int>{{"both lines", 1}}));
  EXPECT_EQ(r.bonusesFired, (std::map<GameItem, int>{{H, 1}, {V, 1}}));
}

TEST_F(ComboTest, AnAirplaneCarriesItsPartnerToItsLandingCellAndFiresItThereOnTime) {
  const GameParameters& p = GameParameters::Instance();
  struct Case {
    const char* pair;
    GameItem blast;  // what goes off where it lands
  } cases[] = {{"AV", V}, {"HA", H}, {"Ab", GameItem::Bomb}, {"BA", GameItem::Bomb}};
  const GameItem bombBlast = GameItem::SmallBomb;  // the kind a 2.4 blast hits with
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pair);
    GameField* f = BuildPair(c.pair, "#.....#");
    recorder.calls.clear();
    FlyBonusActivator& air = *hub->Airplanes();
    double t0 = SwapPair(f);
    double guard = t0 + 2;
    while (air.targetCellsLines.empty() && air.targetCellsBombs.empty() && Now() < guard) Step();
    const bool bomb = c.blast == GameItem::Bomb;
    ASSERT_EQ(air.targetCellsBombs.size() + air.targetCellsLines.size(), 1u);
    CellData* landing = bomb ? air.targetCellsBombs.at(0) : air.targetCellsLines.at(0).first;
    if (!bomb) {
      EXPECT_EQ(air.targetCellsLines[0].second, c.blast == H);
    }
    std::vector<HitRecorder::Call> takeOffs = recorder.Of("Activate");
    ASSERT_EQ(takeOffs.size(), 1u) << "only the airplane fires; its partner rides along";
    EXPECT_EQ(takeOffs[0].kind, GameItem::Airplane);
    EXPECT_EQ(std::make_pair(takeOffs[0].x, takeOffs[0].y), std::make_pair(4, 4)) << "from the target cell";
    const double takeOff = takeOffs[0].at;
    EXPECT_NEAR(takeOff - t0, p.combinationRemoveDataDelay + 0.1, kHalfFrame);

    while (air.AirplaneTargetsExist() && Now() < guard + 3) Step();
    ASSERT_FALSE(air.AirplaneTargetsExist());
    StepFor(1);
    // It lands in the first frame its flight has lasted the whole flight time.
    const double frame = 1.0 / 60;
    const double landed = takeOff + std::ceil(p.flyDurationOfFlyingBonus / frame - 1e-3) * frame;
    std::set<std::pair<int, int>> hit;
    for (const auto& h : recorder.Of("HitCell")) {
      if (h.kind != (bomb ? bombBlast : c.blast)) continue;
      hit.insert({h.x, h.y});
      const int dx = std::abs(h.x - landing->x), dy = std::abs(h.y - landing->y);
      if (bomb) {
        EXPECT_LE(std::hypot(dx, dy), 2.4) << h.x << "," << h.y;
        EXPECT_NEAR(h.at, landed + std::hypot(dx, dy) / p.bombExplosionSpeed + p.explosionDieDelay, kHalfFrame);
      } else {
        EXPECT_EQ(c.blast == H ? dy : dx, 0) << "along the landing cell's " << (c.blast == H ? "row" : "column");
        EXPECT_NEAR(h.at, landed + p.lineActivationDelay + p.lineRemoveDelay * (dx + dy), kHalfFrame);
      }
    }
    EXPECT_TRUE(hit.count({landing->x, landing->y}));
    if (bomb)
      for (const CellData& cell : f->fieldData->cellsData)
        if (cell.exist && std::hypot(cell.x - landing->x, cell.y - landing->y) <= 2.4) {
          EXPECT_TRUE(hit.count({cell.x, cell.y})) << "the whole blast lands: " << cell.x << "," << cell.y;
        }
    recorder.calls.clear();
    StepFor(3);
    f->Clear();
  }
}

TEST_F(ComboTest, AnAirplaneSwipedFromCarpetLaysItUnderItsPartnerAtOnceAndWhereItLands) {
  GameField* f = BuildPair("PH", "#.....#");
  ItemData* airplane = At(f, 2, 3)->itemData;
  ItemData* line = At(f, 3, 3)->itemData;
  ASSERT_FALSE(At(f, 3, 3)->IsCarpet());
  FlyBonusActivator& air = *hub->Airplanes();
  SwapPair(f);
  EXPECT_TRUE(At(f, 3, 3)->IsCarpet()) << "the target cell at once";
  EXPECT_TRUE(airplane->activateOnCarpet);
  EXPECT_TRUE(line->activateOnCarpet);
  double guard = Now() + 2;
  while (air.targetCellsLines.empty() && Now() < guard) Step();
  ASSERT_EQ(air.targetCellsLines.size(), 1u);
  CellData* landing = air.targetCellsLines[0].first;
  while (air.AirplaneTargetsExist() && Now() < guard + 3) Step();
  StepFor(1);
  EXPECT_TRUE(landing->IsCarpet()) << "and where it lands";
  StepFor(3);
  f->Clear();
}

// Carpet under either piece: the target cell takes it as the pieces merge, and the blasts lay
// it on from there. Picture: L a horizontal line on carpet.
TEST_F(ComboTest, ACombinationOnCarpetLaysItInTheTargetCellAtOnceAndItsBlastsSpreadIt) {
  struct Case {
    const char* name;
    std::string pair;                   // at picture (2, 3) and (3, 3)
    std::vector<std::pair<int, int>> carpeted;  // picture cells with carpet at the end
    std::vector<std::pair<int, int>> bare;      // and without
  } cases[] = {
      {"two lines", "LV", {{0, 3}, {6, 3}, {3, 0}, {3, 6}}, {{0, 0}, {4, 4}}},
      {"line and bomb: three rows and columns", "Lb", {{0, 2}, {6, 4}, {2, 0}, {4, 6}, {4, 4}}, {{0, 0}, {6, 6}}},
      {"colour bomb: under each of its targets (every chip is blue)", "LC", {{3, 3}, {0, 0}, {6, 6}}, {}},
      {"no carpet", "HV", {}, {{2, 3}, {3, 3}, {0, 3}, {3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> rows(7, ".......");
    rows[3] = ".." + c.pair + "...";
    GameField* f = BuildCells(rows, "", [](char ch) -> std::string {
      switch (ch) {
        case 'L': return "bonus=\"LineHorizontal\" carpet=\"true\"";
        case 'H': return "bonus=\"LineHorizontal\"";
        case 'V': return "bonus=\"LineVertical\"";
        case 'b': return "bonus=\"Bomb\"";
        case 'C': return "bonus=\"ColorBomb\"";
        default: return "chipColor=\"Blue\"";
      }
    });
    const bool onCarpet = At(f, 2, 3)->IsCarpet();
    SwapPair(f);
    Step(2);
    EXPECT_EQ(At(f, 3, 3)->IsCarpet(), onCarpet) << "the target cell as the pieces merge";
    EXPECT_FALSE(At(f, 6, 3)->IsCarpet()) << "the blasts have not landed yet";
    StepFor(4);
    for (auto [x, y] : c.carpeted) EXPECT_TRUE(At(f, x, y)->IsCarpet()) << x << "," << y;
    for (auto [x, y] : c.bare) EXPECT_FALSE(At(f, x, y)->IsCarpet()) << x << "," << y;
    recorder.calls.clear();
    f->Clear();
  }
}
