/*
 * Answers what the target choice asks about the board and keeps the record of what flights already
 * aim at. The four target lists feed FlyBonusIgnoredCells, whose result the scans use to leave
 * cells out, so a target has to be entered when it is chosen and taken off again with the matching
 * Remove call. Walks below artefacts and plate lookups also register flower groups, which then
 * narrow later flower lookups until the groups are reset. Candidate scans yield cells, and
 * GetBlockerDataForFlyBonus turns a cell into the object to aim at. The take-off hits go through
 * the shared BonusesActivator.
 */
#include "match/bonuses/AirplaneTargets.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Random.h"
#include "field/BulbData.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/FieldQueries.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "field/ItemUtils.h"
#include "field/SnailData.h"
#include "field/SpecialItemData.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/live/CoverLayers.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/views/ItemView.h"
#include "match/views/ShutterView.h"

namespace {
using Cells = FlyBonusActivator::Cells;

bool In(const Cells& cells, const CellData* cell) {
  return cell && std::find(cells.begin(), cells.end(), cell) != cells.end();
}

template <class T>
T Pick(const std::vector<T>& list) {
  // An empty list yields T{}, a null pointer for the lists used here, which is how the candidate
  // lookups report that nothing was found.
  if (list.empty()) return T{};
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// ---- board queries ----

ItemView* AirplaneBoardQueries::ViewOf(const ItemData* item) const {
  // Snail and shutter records hold their view in a field of their own, so those are tried, by
  // run-time type, only after itemView gives null.
  if (!item) return nullptr;
  if (ItemView* v = item->itemView.Get()) return v;
  if (auto* snail = dynamic_cast<const SnailData*>(item)) return reinterpret_cast<ItemView*>(snail->snailView.Get());
  if (auto* shutter = dynamic_cast<const ShutterData*>(item)) return shutter->shutterView.Get();
  return nullptr;
}

bool AirplaneBoardQueries::Live(const ItemData* item) const {
  if (!item || item->killed) return false;
  ItemView* v = ViewOf(item);
  return v && !v->willRemoved;
}

// Without a view the answer is false, so "not being removed" is weaker than Live: a record that
// has no view passes the first test and fails the second.
bool AirplaneBoardQueries::BeingRemoved(const ItemData* item) const {
  ItemView* v = ViewOf(item);
  return v && v->willRemoved;
}

bool AirplaneBoardQueries::DamageReceived(const ItemData* item) const {
  ItemView* v = ViewOf(item);
  return v && v->damageReceived;
}

bool AirplaneBoardQueries::CellAvailableForCarpet(const CellData* cell) const {
  return CarpetUtils::IsCellAvailableForCarpet(cell);
}
bool AirplaneBoardQueries::CellAvailableForSnail(const CellData* cell) const {
  return SnailUtils::IsCellAvailableForSnail(cell);
}
bool AirplaneBoardQueries::BulbWhole(const CellData* cell, FieldData& data) const {
  return BulbsUtils::IsBulbWhole(cell, data);
}
bool AirplaneBoardQueries::MultiCellOrigin(CellData* cell, FieldData& data) const {
  return MultiCellsItemsUtil::IsMultiCellsItemOriginCell(cell, data);
}

// One shared object, built on the first call and kept until the program ends.
AirplaneBoardQueries& AirplaneBoardQueries::Default() {
  static AirplaneBoardQueries queries;
  return queries;
}

// ---- bookkeeping ----

FlyBonusActivator::FlyBonusActivator(GameField& field) : field_(field) {
  // The lines store pointers into cellsData and read exist only here. The cell vector must
  // therefore not reallocate while this object is in use, and a cell that starts to exist later
  // does not join a line.
  FieldData& data = Data();
  // Lines by column and by row, in the order their first cell comes in the field.
  auto fill = [&data](std::vector<Cells>& lines, bool columns) {
    std::unordered_map<int, size_t> lineOf;
    for (CellData& c : data.cellsData) {
      if (!c.exist) continue;
      auto [it, added] = lineOf.try_emplace(columns ? c.x : c.y, lines.size());
      if (added) lines.emplace_back();
      lines[it->second].push_back(&c);
    }
  };
  fill(verticalLines_, true);
  fill(horizontalLines_, false);
}

FieldData& FlyBonusActivator::Data() const { return *field_.fieldData; }

namespace {
constexpr float kBombReach = 2.4f;
// Floor keeps buckets equally wide on both sides of zero: -0.5 lands in bucket -1, whereas a plain
// cast would put it in bucket 0 together with 0.5.
long long Bucket(float v) { return static_cast<long long>(std::floor(v / kBombReach)); }
// Packs both bucket numbers into one key; pairs stay distinct as long as the by values differ by
// less than the multiplier.
long long BucketKey(long long bx, long long by) { return bx * 4000037LL + by; }
}  // namespace

// Returns the existing cells within kBombReach of the given one, computed on the first request and
// cached per cell. The reference points into the cache and stays good until a change in the number
// of cells rebuilds it; filling another cell's entry does not move it.
const Cells& FlyBonusActivator::BombCells(const CellData* cell) const {
  static const Cells none;
  FieldData& data = Data();
  // The index below is a pointer difference, so the cell has to be an element of cellsData. Null
  // or a copy of a cell gets the shared empty list.
  if (!cell || cell < data.cellsData.data() || cell >= data.cellsData.data() + data.cellsData.size()) return none;
  const size_t n = data.cellsData.size();
  if (reachAt_.size() != n) {
    // The cells' places once, when a flight first asks, and buckets as wide as the reach: the
    // cells within reach of one lie in its bucket's block of nine.
    reachAt_.resize(n);
    bombReach_.assign(n, {});
    reachDone_.assign(n, false);
    reachBuckets_.clear();
    for (size_t i = 0; i < n; ++i) {
      reachAt_[i] = BonusesActivator::Position(data.cellsData[i]);
      if (data.cellsData[i].exist) reachBuckets_[BucketKey(Bucket(reachAt_[i].x), Bucket(reachAt_[i].y))].push_back(i);
    }
  }
  const size_t i = static_cast<size_t>(cell - data.cellsData.data());
  if (reachDone_[i]) return bombReach_[i];
  // Marked before the exist test, so a cell that does not exist also has a finished, empty answer.
  reachDone_[i] = true;
  if (!cell->exist) return bombReach_[i];
  std::vector<size_t> found;
  const engine::Vector3 at = reachAt_[i];
  const long long bx = Bucket(at.x), by = Bucket(at.y);
  for (long long x = bx - 1; x <= bx + 1; ++x)
    for (long long y = by - 1; y <= by + 1; ++y) {
      auto it = reachBuckets_.find(BucketKey(x, y));
      if (it == reachBuckets_.end()) continue;
      // The buckets only narrow the search; the distance decides, and a cell exactly at the reach
      // still counts.
      for (size_t j : it->second)
        if (BonusesActivator::Distance(at, reachAt_[j]) <= kBombReach) found.push_back(j);
    }
  // In field order, as a walk over every cell would give them.
  std::sort(found.begin(), found.end());
  // Unique removes only neighbouring duplicates, so it depends on the sort before it.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (size_t j : found) bombReach_[i].push_back(&data.cellsData[j]);
  return bombReach_[i];
}

bool FlyBonusActivator::AirplaneTargetsExist() const {
  return !flyBonusTargets.empty() || !flyBonusCellsAims.empty() || !targetCellsBombs.empty() ||
         !targetCellsLines.empty();
}

// Lists the landing cell, then the cells behind it, then those ahead, each side ending with the
// first dynamic blocker. In a line a, b, c, d, e with a blocker on b, landing on c gives c, b, d,
// e. A cell that is in no line gives an empty list.
Cells FlyBonusActivator::LineCover(CellData* cell, bool horizontal) const {
  Cells out;
  for (const Cells& line : Lines(horizontal)) {
    auto it = std::find(line.begin(), line.end(), cell);
    if (it == line.end()) continue;
    const size_t i = static_cast<size_t>(it - line.begin());
    for (size_t j = i + 1; j-- > 0;) {
      out.push_back(line[j]);
      // A dynamic blocker on the landing cell itself does not cut the line short.
      if (j != i && line[j]->BlockerDynamic()) break;
    }
    for (size_t j = i + 1; j < line.size(); ++j) {
      out.push_back(line[j]);
      if (line[j]->BlockerDynamic()) break;
    }
    break;
  }
  return out;
}

// Collects the cells that flights already under way will affect, plus the plaid cells. The list
// may hold duplicates, which is harmless because callers only test membership. It is a snapshot: a
// target added afterwards shows up only in a new call.
Cells FlyBonusActivator::FlyBonusIgnoredCells() {
  Cells out;
  for (ItemData* item : flyBonusTargets)
    if (item && item->cellData)
      for (CellData* c : Data().GetItemCells(item->cellData)) out.push_back(c);
  out.insert(out.end(), flyBonusCellsAims.begin(), flyBonusCellsAims.end());
  for (CellData* c : targetCellsBombs) {
    const Cells& reach = BombCells(c);
    out.insert(out.end(), reach.begin(), reach.end());
  }
  for (const auto& [c, horizontal] : targetCellsLines) {
    Cells cover = LineCover(c, horizontal);
    out.insert(out.end(), cover.begin(), cover.end());
  }
  for (CellData& c : Data().cellsData)
    if (c.IsPlaid()) out.push_back(&c);
  return out;
}

// Erases one entry at most, so when two flights aim at the same item the other one's claim
// remains. An item that is not listed changes nothing.
void FlyBonusActivator::RemoveItemTarget(const ItemData* item) {
  if (auto it = std::find(flyBonusTargets.begin(), flyBonusTargets.end(), item); it != flyBonusTargets.end())
    flyBonusTargets.erase(it);
}
void FlyBonusActivator::RemoveCellTarget(const CellData* cell) {
  if (auto it = std::find(flyBonusCellsAims.begin(), flyBonusCellsAims.end(), cell); it != flyBonusCellsAims.end())
    flyBonusCellsAims.erase(it);
}
void FlyBonusActivator::RemoveBombTarget(const CellData* cell) {
  if (auto it = std::find(targetCellsBombs.begin(), targetCellsBombs.end(), cell); it != targetCellsBombs.end())
    targetCellsBombs.erase(it);
}
// Matches by cell alone: if a horizontal and a vertical flight share a landing cell, the one
// entered first is taken off.
void FlyBonusActivator::RemoveLineTarget(const CellData* cell) {
  auto it =
      std::find_if(targetCellsLines.begin(), targetCellsLines.end(), [cell](const auto& e) { return e.first == cell; });
  if (it != targetCellsLines.end()) targetCellsLines.erase(it);
}

// Null and items that are not flowers are dropped here, so callers can pass a cell's item
// unchecked. Each group is listed once.
void FlyBonusActivator::AddFlowerGroup(const ItemData* data) {
  if (!data || !data->IsFlower()) return;
  if (std::find(flowerGroups.begin(), flowerGroups.end(), data->groupId) == flowerGroups.end())
    flowerGroups.push_back(data->groupId);
}

// ---- take-off hits ----

Cells FlyBonusActivator::GetHitCellsForFlyBonus(CellData& cell) {
  // The airplane's own cell comes first, then up to four side neighbours; in a corner of the board
  // two of them are missing and three cells remain.
  Cells out{&cell};
  const int around[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (const auto& d : around)
    if (CellData* c = Data().GetCellByCoords(cell.x + d[0], cell.y + d[1]); c && c->exist) out.push_back(c);
  return out;
}

void FlyBonusActivator::HitAroundFlyBonus(CellData& cell) {
  BonusesActivator* hub = BonusesActivator::For(field_);
  // The wall hit is made only when the board is a LiveBoard; with another kind, or none, it is
  // left out.
  if (auto* board = dynamic_cast<LiveBoard*>(field_.liveBoard)) board->HitWalls(field_, cell);
  const GameParameters& p = GameParameters::Instance();
  for (CellData* h : GetHitCellsForFlyBonus(cell)) {
    if (h->IsPlaid()) continue;
    // The airplane's own cell is at distance 0 and is treated as 1, so the centre is not hit ahead
    // of cells one unit away.
    const float d = std::max(1.0f, BonusesActivator::Distance(cell, *h));
    const float hitDelay = d / p.bombExplosionSpeed + p.explosionWaveDelay + p.explosionDieDelay;
    if (cell.itemData) SpreadCarpet(*cell.itemData, *h);
    hub->HitCell(GameItem::Airplane, h, hitDelay, hitDelay + p.explosionDataRemoveDelay);
  }
}

void FlyBonusActivator::SpreadCarpet(ItemData& airplaneRecord, CellData& cell) {
  // Only an airplane that was activated on carpet passes carpet on; for others the call does
  // nothing.
  if (airplaneRecord.activateOnCarpet) CarpetRules::CheckCarpetWithDelay(field_, airplaneRecord, &cell, 0, Side::None);
}

void FlyBonusActivator::HitFlyBonusCell(CellData& cell) {
  if (auto* board = dynamic_cast<LiveBoard*>(field_.liveBoard)) board->HitWalls(field_, cell);
  BonusesActivator* hub = BonusesActivator::For(field_);
  hub->Hits().HitPlate(field_, cell, 0);
  hub->Hits().Highlight(field_, cell, 0);
}

// ---- candidate queries ----

ItemData* FlyBonusActivator::GetRandomItemData(GameItem gameItem, ItemColor itemColor, const Cells& ignoredCells) {
  // Draws one live item that serves the goal, outside the ignored and plaid cells, or returns
  // null. It is not a pure query: looking for plates registers the group of each flower that
  // stands over one.
  FieldData& data = Data();
  // Barrels of honey stand in for jelly only while the field has no jelly record at all.
  bool anyJelly =
      std::any_of(data.itemsData.begin(), data.itemsData.end(), [](const ItemData* x) { return x && x->IsJelly(); });
  std::vector<ItemData*> taken;
  for (ItemData* x : data.itemsData) {
    if (!x || !x->cellData || In(ignoredCells, x->cellData) || x->cellData->IsPlaid() || x->killed || x->activated)
      continue;
    // An item with a prill is taken whatever its own kind or colour, which is why this comes
    // before the kind test.
    if (gameItem == GameItem::Prill && x->prill) {
      taken.push_back(x);
      continue;
    }
    const bool considered = x->gameItem == gameItem ||
                            (gameItem == GameItem::Jelly && !anyJelly && x->IsBarrelOfHoney()) ||
                            (gameItem == GameItem::IdolBig && x->IsIdol());
    if (!considered) continue;
    CellData* cell = x->cellData;
    if (x->IsFlower()) {
      bool grouped =
          flowerGroups.empty() || std::find(flowerGroups.begin(), flowerGroups.end(), x->groupId) != flowerGroups.end();
      if (x->lives >= 2 && grouped) taken.push_back(x);
    } else if (x->gameItem == GameItem::Plate) {
      // The flower's group is registered even if the flower has too few lives for the plate to be
      // taken.
      if (cell->Flower()) {
        AddFlowerGroup(cell->itemData);
        if (cell->itemData->lives >= 2) taken.push_back(x);
      } else if (!(cell->IsColumn() && !Queries().MultiCellOrigin(cell, data))) {
        taken.push_back(x);
      }
    } else if (x->IsFlask()) {
      // Flasks are accepted before the colour comparison, so the colour of the goal does not
      // matter for them.
      taken.push_back(x);
    } else if (x->itemColor == itemColor) {
      taken.push_back(x);
    }
  }
  return Pick(taken);
}

std::vector<ItemData*> FlyBonusActivator::GetAllItems(GameItem gameItem, ItemColor itemColor) const {
  std::vector<ItemData*> out;
  for (ItemData* x : Data().itemsData)
    if (x && x->gameItem == gameItem && x->itemColor == itemColor && !x->killed && !Queries().BeingRemoved(x))
      out.push_back(x);
  return out;
}

// Sorts each open cell into blockers, chips or neither. The continue after each match keeps a cell
// from being listed twice, and the order makes a blocking item win over the covers in its cell.
void FlyBonusActivator::CheckFieldForBlockedCellsAndChips(Cells& blockers, Cells& chipsAndBonuses) {
  blockers.clear();
  chipsAndBonuses.clear();
  const AirplaneBoardQueries& q = Queries();
  FieldData& data = Data();
  Cells ignored = FlyBonusIgnoredCells();
  for (CellData& c : data.cellsData) {
    if (!c.exist || In(ignored, &c)) continue;
    ItemData* item = c.itemData;
    if (item && q.Live(item)) {
      if (item->IsStaticBlocker()) {
        // Blockers that span several cells are represented by one cell only, which keeps a large
        // one from being drawn more often than a small one.
        bool whole = (item->IsDish() || item->IsColumn()) ? q.MultiCellOrigin(&c, data)
                     : item->IsBulbs()                    ? q.BulbWhole(&c, data)
                                                          : false;
        if (whole || (item->IsPolaroid() && item->lives > 0) ||
            (!item->IsDish() && !item->IsBulbs() && !item->IsPolaroid() && !item->IsColumn() && !item->IsSnail())) {
          blockers.push_back(&c);
          continue;
        }
      }
      if (item->IsGround() || item->IsCompass() || item->IsBarrelOfHoney() || item->IsDynamicBlocker() ||
          (item->IsCoconut() && item->lives > 0) || (item->IsFlower() && item->lives > 1) ||
          (item->IsStone() && (!q.DamageReceived(item) || item->lives >= 2))) {
        blockers.push_back(&c);
        continue;
      }
      if (!c.Blocked() && !item->activated &&
          (item->IsJustPiece() || item->IsBonus() || item->IsFlask() || item->IsColorBomb())) {
        chipsAndBonuses.push_back(&c);
        continue;
      }
    }
    if (c.Blocked()) {
      if (c.chain && c.chain->lives > 0) {
        blockers.push_back(&c);
        continue;
      }
      // The shutter's reach down the column follows its lives: anchored at y = 2 with 3 lives, it
      // covers rows below 5, so row 4 counts and row 5 does not.
      if ((c.ice && c.ice->lives > 0) || (c.jelly && !q.BeingRemoved(c.jelly)) ||
          (c.shutter && c.shutter->lives >= 1 && c.shutter->cellData &&
           c.y < c.shutter->cellData->y + c.shutter->lives)) {
        blockers.push_back(&c);
        continue;
      }
      if (SnailData* s = c.snail; s && c.IsCellBlockedBySnail() && !q.DamageReceived(s) && !q.BeingRemoved(s) &&
                                  !s->moving && !q.SnailNextCellBlocked(*s) && !s->killed) {
        blockers.push_back(&c);
        continue;
      }
    }
    // Checked outside the Blocked branch, so a cloud counts whether or not the cell reports itself
    // as blocked.
    if (c.cloud && !c.cloud->killed) blockers.push_back(&c);
  }
}

CellData* FlyBonusActivator::GetRandomCellForFlyBonus() {
  Cells blockers, chips;
  CheckFieldForBlockedCellsAndChips(blockers, chips);
  // Chips are drawn only when there is no blocker at all; with both lists empty the result is
  // null.
  return !blockers.empty() ? Pick(blockers) : Pick(chips);
}

CellData* FlyBonusActivator::GetRandomExistedCell(CellData* ignoredCell) {
  Cells cells;
  for (CellData& c : Data().cellsData)
    if (c.exist && !c.IsPlaid() && &c != ignoredCell) cells.push_back(&c);
  // With no other cell to offer, the ignored one is handed back, so the result is null only if
  // that was null too.
  return cells.empty() ? ignoredCell : Pick(cells);
}

std::vector<AirplaneGoal> FlyBonusActivator::GetPlaidsTargets(const std::vector<AirplaneGoal>& currentTargets) const {
  std::vector<AirplaneGoal> out;
  for (const PlaidData* plaid : Data().plaidsData) {
    if (!plaid) continue;
    AirplaneGoal g{GameItem::ColorChip, plaid->goalColor};
    // Colours are compared with the current goals but not with each other, so two plaids of one
    // colour give two entries and twice the weight in a draw.
    if (std::find(currentTargets.begin(), currentTargets.end(), g) == currentTargets.end()) out.push_back(g);
  }
  return out;
}

bool FlyBonusActivator::Obstructing(const CellData& cell) const {
  return cell.Blocked() || cell.BlockerStatic() || cell.IsGround() || cell.IsCloud();
}

// Lists the cells the artefact still has to pass, nearest first, starting at the portal exit if
// its cell leads into one. An artefact already at its way out has no path. Flowers met on the way
// are registered as a side effect.
Cells FlyBonusActivator::GetCellsUnderArtefact(CellData& cell) {
  Cells out;
  if (cell.artefactOut) return out;
  Cells ignored = FlyBonusIgnoredCells();
  std::vector<const CellData*> visited{&cell};
  if (cell.portalIn) CellsInColumn(cell.portalIn->x, cell.portalIn->y, ignored, out, visited);
  else CellsInColumn(cell.x, cell.y + 1, ignored, out, visited);
  return out;
}

void FlyBonusActivator::CellsInColumn(int startX, int startY, const Cells& ignored, Cells& out,
                                      std::vector<const CellData*>& visited) {
  bool flowerAbove = false;
  const int lastRow = Data().FieldHeight() - 1;
  for (int y = startY; y <= lastRow; ++y) {
    CellData* c = field_.GetCellByCoord(startX, y);
    // A gap in the column sends the path sideways. A null cell ends it, because DiagonalCells
    // returns at once for null.
    if (!c || !c->exist) {
      DiagonalCells(c, ignored, out, visited);
      return;
    }
    // A portal chain back onto the path ends it.
    if (std::find(visited.begin(), visited.end(), c) != visited.end()) return;
    visited.push_back(c);
    ItemData* item = c->itemData;
    if (item && !c->shutter) {
      if (item->IsArtefact()) return;
      if (!item->killed && Queries().Live(item)) {
        if (item->IsFlower()) {
          AddFlowerGroup(item);
          // The flower is not listed but handled through its group, and cells with live items
          // beneath it are passed over as well, so the path offers only what lies before the
          // flower.
          flowerAbove = true;
          continue;
        }
        if (flowerAbove) continue;
        if (c->IsSnailTarget()) return;
        if (!In(ignored, c)) out.push_back(c);
        if (c->portalIn) {
          // The path continues at the portal's other end, so the rest of this column no longer
          // belongs to it.
          CellsInColumn(c->portalIn->x, c->portalIn->y, ignored, out, visited);
          return;
        }
        if (c->artefactOut) return;
        continue;
      }
      if (c->artefactOut) return;
    }
    // Reached by cells under a shutter and by cells without a live item. Only the shutter makes
    // such a cell worth listing; an empty one is passed and the walk goes on below it.
    if (c->shutter && !c->shutter->killed && !Queries().BeingRemoved(c->shutter) && !In(ignored, c)) out.push_back(c);
    if (c->portalIn) {
      CellsInColumn(c->portalIn->x, c->portalIn->y, ignored, out, visited);
      return;
    }
  }
}

void FlyBonusActivator::DiagonalCells(CellData* cell, const Cells& ignored, Cells& out,
                                      std::vector<const CellData*>& visited) {
  if (!cell) return;
  // Looks left and right of the gap in the same row. A neighbour is listed even if it is
  // obstructed, but the path continues beneath it only if it is open and not an exit.
  for (int dx : {-1, 1}) {
    CellData* n = Data().GetCellByCoords(cell->x + dx, cell->y);
    if (!n || !n->exist || n->IsArtefact() || n->IsSnailTarget()) continue;
    if (!In(ignored, n)) out.push_back(n);
    if (!n->Blocked() && !n->BlockerStatic() && !n->IsGround() && !n->artefactOut)
      CellsInColumn(n->x, n->y + 1, ignored, out, visited);
  }
}

// Aims at a snail that can move, or else at the first live obstacle on the path ahead of it, so
// that the hit clears the way.
ItemData* FlyBonusActivator::GetRandomDataForSnail(const Cells& ignoredCells) {
  const AirplaneBoardQueries& q = Queries();
  std::vector<CellData*> candidates;
  auto liveObstacle = [&q](const CellData* c) {
    auto live = [&q](const ItemData* i) { return i && !i->killed && !q.BeingRemoved(i); };
    if (live(c->chain) || live(c->ice) || live(c->shutter) || live(c->jelly) || live(c->cloud)) return true;
    const ItemData* i = c->itemData;
    return live(i) &&
           (i->IsBarrelOfHoney() || i->IsDynamicBlocker() || i->IsStaticBlocker() || i->IsCoconut() || i->IsCompass());
  };
  for (CellData& c : Data().cellsData) {
    SnailData* s = c.snail;
    if (!s || s->killed) continue;
    const int length = static_cast<int>(s->cells.size());
    // A snail one step before the end of its path that has already taken damage is passed over;
    // with five cells this is pointer 3.
    if (length == s->pointer + 2 && q.DamageReceived(s)) continue;
    if (!c.IsCellBlockedBySnail() || In(ignoredCells, &c)) continue;
    if (!q.SnailNextCellBlocked(*s)) {
      candidates.push_back(&c);
      continue;
    }
    for (int j = s->pointer + 1; j < length - 1; ++j) {
      CellData* p = s->cells[static_cast<size_t>(j)];
      if (p && !In(ignoredCells, p) && liveObstacle(p)) {
        candidates.push_back(p);
        break;
      }
    }
  }
  // The cell drawn is turned into the object on top of it, which can be a cover and not the snail.
  return candidates.empty() ? nullptr : GetBlockerDataForFlyBonus(Pick(candidates));
}

// The order of the tests sets which layer takes the aim: covers first, the cell's own item last. A
// piece under live ice gives the ice; once the ice is killed and no other cover is left, the same
// call gives the piece.
ItemData* FlyBonusActivator::GetBlockerDataForFlyBonus(CellData* cell) const {
  if (!cell) return nullptr;
  const AirplaneBoardQueries& q = Queries();
  auto live = [&q](ItemData* i) { return i && !i->killed && !q.BeingRemoved(i); };
  if (cell->shutter && cell->shutter->lives > 0) return cell->shutter;
  if (live(cell->chain)) return cell->chain;
  if (live(cell->ice)) return cell->ice;
  if (live(cell->jelly)) return cell->jelly;
  // The view is asked for explicitly, because BeingRemoved alone would also let a snail without a
  // view through.
  if (cell->snail && cell->IsCellBlockedBySnail() && q.ViewOf(cell->snail) && !q.BeingRemoved(cell->snail))
    return cell->snail;
  if (live(cell->cloud)) return cell->cloud;
  if (live(cell->itemData)) return cell->itemData;
  return nullptr;
}
