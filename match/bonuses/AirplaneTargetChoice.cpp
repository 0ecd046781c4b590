// Target choice of plain airplanes (a piece or cell for a random open goal) and of airplanes
// that carry a bomb or a line (the landing cell whose blast or line reaches the most).
#include <algorithm>

#include "engine/core/Random.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/FieldQueries.h"
#include "field/ItemData.h"
#include "field/SnailData.h"
#include "field/SpecialItemData.h"
#include "match/bonuses/AirplaneTargets.h"
#include "match/live/GameField.h"

namespace {
using Cells = FlyBonusActivator::Cells;
using Score = std::vector<std::pair<CellData*, int>>;

// A null cell is never a member, so the result of a lookup that can fail may be passed in
// directly.
bool In(const Cells& cells, const CellData* cell) {
  return cell && std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// An empty list gives T{}, which is null for the pointer lists. The list size goes in as the upper
// bound, so the index stays inside the list only as long as Range leaves that bound out.
template <class T>
T Pick(const std::vector<T>& list) {
  if (list.empty()) return T{};
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Score lists are searched linearly and keep the order in which keys were added; -1 stands for an
// absent key.
template <class K>
int IndexOf(const std::vector<std::pair<K, int>>& map, const K& key) {
  for (size_t i = 0; i < map.size(); ++i)
    if (map[i].first == key) return static_cast<int>(i);
  return -1;
}
// Adds to an existing key or creates it, so a call with 0 just makes sure that the key is there.
// The bomb and whole-line choices rely on this before they overwrite the artefact score.
template <class K>
void AddTo(std::vector<std::pair<K, int>>& map, const K& key, int value) {
  int i = IndexOf(map, key);
  if (i < 0) map.emplace_back(key, value);
  else map[static_cast<size_t>(i)].second += value;
}
// The maximum starts at 0, so an empty list returns no keys and a maxValue of 0, which callers can
// test. Ties are all kept: scores of A 2, B 5 and C 5 return B and C with maxValue 5.
template <class K>
std::vector<K> KeysWithMax(const std::vector<std::pair<K, int>>& map, int& maxValue) {
  maxValue = 0;
  for (const auto& [k, v] : map) maxValue = std::max(maxValue, v);
  std::vector<K> keys;
  for (const auto& [k, v] : map)
    if (v == maxValue) keys.push_back(k);
  return keys;
}

bool IsLineKind(GameItem k) {
  return k == GameItem::LineHorizontal || k == GameItem::LineVertical || k == GameItem::LineBoth;
}
bool IsFlowerGoal(const AirplaneGoal& g) { return g.gameItem == GameItem::Flower; }
}  // namespace

// ---- plain airplanes ----

AirplaneTarget FlyBonusActivator::AddItemTarget(ItemData* item) {
  // Listing the item is what makes later choices skip its cells through FlyBonusIgnoredCells.
  // There is no duplicate check: an item aimed at by two flights has two entries, and
  // RemoveItemTarget takes off one at a time.
  flyBonusTargets.push_back(item);
  return {item, nullptr};
}

// A carrying airplane wants a cell that has no carpet yet but can take it; one that carries none
// wants carpet that is still blocked. The ignored list matters only in the carrying case.
bool FlyBonusActivator::CarpetCandidate(const CellData& c, bool carrying, const Cells& ignored) const {
  if (!c.exist) return false;
  if (carrying) return !c.IsCarpet() && Queries().CellAvailableForCarpet(&c) && !In(ignored, &c);
  return c.IsCarpet() && c.Blocked();
}

// Works by elimination. Each pass keeps the goals that still have something on the board, draws
// one at random and tries to turn it into a target; a goal that yields none is dropped and the
// shorter list goes into the next pass. When no goal is left, a random blocker or piece cell is
// used.
AirplaneTarget FlyBonusActivator::FindTargetForFlyBonus(ItemData& flyBonusData, std::vector<AirplaneGoal> activeGoals) {
  for (;;) {
    // Must come before the goal check: groups left from an earlier pass would narrow which flowers
    // count, and the walks in the check register new ones.
    ResetFlowerGroups();
    std::vector<ItemData*> ignoredArtefacts;
    std::vector<AirplaneGoal> current = CheckFieldForGoals(flyBonusData, activeGoals, ignoredArtefacts);
    std::vector<AirplaneGoal> plaidGoals = GetPlaidsTargets(current);
    // Plaid goals are a reserve, drawn from only when no active goal is open.
    const std::vector<AirplaneGoal>& pool = !current.empty() ? current : plaidGoals;
    if (!pool.empty()) {
      const bool fromCurrent = !current.empty();
      // The goal is copied out because pool may be another name for current, and the erase further
      // down would otherwise remove the goal while it is still being compared.
      AirplaneGoal goal = Pick(pool);
      AirplaneTarget t = goal.gameItem == GameItem::Artefact ? FindTargetForArtefact(flyBonusData, ignoredArtefacts)
                                                             : FindTargetForGoal(flyBonusData, goal);
      if (!t.Empty()) return t;
      if (fromCurrent)
        if (auto it = std::find(current.begin(), current.end(), goal); it != current.end()) current.erase(it);
    }
    if (AddFlowerToAimsForFlyingBomb() && std::none_of(current.begin(), current.end(), IsFlowerGoal))
      current.push_back({GameItem::Flower, ItemColor::None});
    if (current.empty()) break;
    // Each pass drops its failed goal; a flower goal comes back only while groups are registered,
    // and the next pass starts by clearing them, so the passes end.
    if (current == activeGoals) break;
    activeGoals = std::move(current);
  }
  CellData* cell = GetRandomCellForFlyBonus();
  // A null cell gives a null item here, so a board scan that found nothing and a cell with nothing
  // to hit both go on to the plain cell aim below.
  if (ItemData* item = GetBlockerDataForFlyBonus(cell)) return AddItemTarget(item);
  // The airplane's own cell comes back from this only when no other usable cell exists.
  if (!cell) cell = GetRandomExistedCell(flyBonusData.cellData);
  if (cell && std::find(flyBonusCellsAims.begin(), flyBonusCellsAims.end(), cell) == flyBonusCellsAims.end())
    flyBonusCellsAims.push_back(cell);
  return {nullptr, cell};
}

std::vector<AirplaneGoal> FlyBonusActivator::CheckFieldForGoals(ItemData& flyBonusData,
                                                                const std::vector<AirplaneGoal>& activeGoals,
                                                                std::vector<ItemData*>& ignoredArtefacts) {
  ignoredArtefacts.clear();
  std::vector<AirplaneGoal> result;
  for (const AirplaneGoal& goal : activeGoals) {
    if (goal.gameItem == GameItem::Artefact) {
      std::vector<ItemData*> all = GetAllItems(GameItem::Artefact, ItemColor::None);
      for (ItemData* a : all) {
        if (!a->cellData) {
          ignoredArtefacts.push_back(a);
          continue;
        }
        Cells path = GetCellsUnderArtefact(*a->cellData);
        std::erase(path, flyBonusData.cellData);
        // An artefact is left out in two cases: it is uncovered and nothing but the airplane's own
        // cell lies on its path, or it is covered and already among the item targets.
        const bool blocked = a->cellData->Blocked();
        if ((path.empty() && !blocked) ||
            (blocked && std::find(flyBonusTargets.begin(), flyBonusTargets.end(), a) != flyBonusTargets.end()))
          ignoredArtefacts.push_back(a);
      }
      // Asked only after the walks above, because GetCellsUnderArtefact registers the flower
      // groups it meets on the way.
      if (AddFlowerToAimsForFlyingBomb()) result.push_back({GameItem::Flower, ItemColor::None});
      // One workable artefact is enough: with three artefacts and two ignored, 2 < 3 keeps the
      // goal, while a board without artefacts gives 0 < 0 and drops it.
      if (ignoredArtefacts.size() < all.size()) result.push_back(goal);
    } else if (goal.gameItem == GameItem::Carpet) {
      Cells ignored = FlyBonusIgnoredCells();
      const bool carrying = flyBonusData.activateOnCarpet;
      // The search stops at the first match, so the goal enters the result once. One entry per
      // cell would raise its odds in the draw.
      for (CellData& c : Data().cellsData)
        if (carrying ? CarpetCandidate(c, true, ignored) : (c.exist && c.IsCarpet() && !c.IsPlaid() && c.Blocked())) {
          result.push_back(goal);
          break;
        }
    } else if (GetRandomItemData(goal.gameItem, goal.itemColor, FlyBonusIgnoredCells())) {
      // The item found is thrown away; it only proves that the goal has something left.
      // FindTargetForGoal draws again.
      result.push_back(goal);
    }
  }
  return result;
}

AirplaneTarget FlyBonusActivator::FindTargetForGoal(ItemData& flyBonusData, const AirplaneGoal& goal) {
  Cells ignored = FlyBonusIgnoredCells();
  if (goal.gameItem == GameItem::Carpet) {
    Cells candidates;
    for (CellData& c : Data().cellsData)
      if (!In(flyBonusCellsAims, &c) && CarpetCandidate(c, flyBonusData.activateOnCarpet, ignored))
        candidates.push_back(&c);
    // An empty result tells FindTargetForFlyBonus to drop this goal and try another.
    if (candidates.empty()) return {};
    CellData* cell = Pick(candidates);
    flyBonusCellsAims.push_back(cell);
    return {nullptr, cell};
  }
  ItemData* item = goal.gameItem == GameItem::Snail ? GetRandomDataForSnail(ignored)
                                                    : GetRandomItemData(goal.gameItem, goal.itemColor, ignored);
  if (!item) return {};
  CellData* cell = item->cellData;
  ItemData* target = item;
  // The aim moves from the goal item to what stands over it: a shutter with lives left, or else
  // the column in the same cell, as with a plate beneath a column. A column that is already going
  // leaves the aim on the goal item.
  if (cell && cell->shutter && cell->shutter->lives > 0) {
    target = cell->shutter;
  } else if (cell && cell->IsColumn()) {
    if (!cell->itemData->killed && !Queries().BeingRemoved(cell->itemData)) target = cell->itemData;
  }
  return AddItemTarget(target);
}

AirplaneTarget FlyBonusActivator::FindTargetForArtefact(ItemData& flyBonusData,
                                                        const std::vector<ItemData*>& ignoredArtefacts) {
  Cells ignored = FlyBonusIgnoredCells();
  // With these cells added, the random draw can only return an artefact that CheckFieldForGoals
  // found workable.
  for (ItemData* a : ignoredArtefacts)
    if (a->cellData) ignored.push_back(a->cellData);
  ItemData* art = GetRandomItemData(GameItem::Artefact, ItemColor::None, ignored);
  if (!art || !art->cellData) return {};
  // A covered artefact is handled by aiming at its cover; the path matters only once the artefact
  // itself comes back from this call. A null cover means that nothing in the cell can be aimed at.
  ItemData* cover = GetBlockerDataForFlyBonus(art->cellData);
  if (cover != art) return cover ? AddItemTarget(cover) : AirplaneTarget{};
  Cells path = GetCellsUnderArtefact(*art->cellData);
  std::erase(path, flyBonusData.cellData);
  for (ItemData* t : flyBonusTargets) std::erase(path, t->cellData);

  const AirplaneBoardQueries& q = Queries();
  Cells free;
  CellData* stop = nullptr;
  // Walks the path from the artefact onwards and collects open cells until the first obstruction
  // that settles the aim. Cells whose item is killed or already activated are stepped over, and so
  // are obstructing flowers with fewer than two lives.
  for (CellData* c : path) {
    if ((c->itemData && (c->itemData->killed || c->itemData->activated)) || In(ignored, c)) continue;
    if (!Obstructing(*c)) {
      free.push_back(c);
      continue;
    }
    SnailData* s = c->snail;
    const bool snailSlot = s != nullptr;
    const bool nextFree = s && !q.SnailNextCellBlocked(*s);
    // The cell itself is the aim when it has no snail, or when a snail blocks it and can still
    // move on. In the remaining snail cases the aim shifts along the snail's own path.
    if (!snailSlot || (c->IsCellBlockedBySnail() && nextFree && !c->IsSnailTarget())) {
      if (c->Flower() && c->itemData->lives < 2) continue;
      stop = c;
      break;
    }
    // The snail rule.
    const int length = static_cast<int>(s->cells.size());
    auto nextPathCell = [&]() -> CellData* {
      // The last cell of the snail's path is left out: with six cells and pointer 1, j runs over
      // 2, 3 and 4.
      for (int j = s->pointer + 1; j < length - 1; ++j)
        if (CellData* p = s->cells[static_cast<size_t>(j)]; p && !In(ignored, p)) return p;
      return nullptr;
    };
    CellData* candidate = nullptr;
    if (c->IsCellBlockedBySnail() && !nextFree && !c->IsSnailTarget()) candidate = nextPathCell();
    if (c->IsSnailTarget()) {
      // On a snail's target cell, a stuck snail sends the aim to the cell ahead, but only if a
      // snail cannot enter that cell. For a snail free to move, the aim is the cell its pointer
      // indexes, after a range check.
      if (!nextFree) {
        CellData* p = nextPathCell();
        stop = p && !q.CellAvailableForSnail(p) ? p : nullptr;
      } else {
        CellData* p = s->pointer >= 0 && s->pointer < length ? s->cells[static_cast<size_t>(s->pointer)] : nullptr;
        stop = p && !In(ignored, p) ? p : nullptr;
      }
    } else {
      stop = candidate;
    }
    break;
  }
  // Open cells win over the obstruction behind them. An open cell without an item gives no target,
  // and the caller then drops the artefact goal.
  if (!free.empty()) {
    CellData* c = Pick(free);
    return c->itemData ? AddItemTarget(c->itemData) : AirplaneTarget{};
  }
  if (!stop) return {};
  ItemData* t = GetBlockerDataForFlyBonus(stop);
  return t ? AddItemTarget(t) : AirplaneTarget{};
}

// ---- bomb and line airplanes ----

bool FlyBonusActivator::CountOnce(const ItemData* item) {
  // The memory lasts until ignoredItems_ is cleared, so the scoring loops decide how far "once"
  // reaches. A true result also records the item, which makes the call unfit as a plain test.
  if (std::find(ignoredItems_.begin(), ignoredItems_.end(), item) != ignoredItems_.end()) return false;
  ignoredItems_.push_back(item);
  return true;
}

// Scores one cell for one goal: 1 when the cell holds something the goal still needs, otherwise 0.
// Objects that can be met through several cells must not add up, so idols and bulbs go through
// CountOnce and a column counts only at its origin cell.
int FlyBonusActivator::AddAmount(CellData* c, const AirplaneGoal& g) {
  if (!c) return 0;
  const AirplaneBoardQueries& q = Queries();
  ItemData* i = c->itemData;
  auto liveItem = [&](const ItemData* x) { return x && !x->killed && !q.BeingRemoved(x); };
  int result = 0;
  switch (g.gameItem) {
    case GameItem::ColorChip:
    case GameItem::Bomb:
    case GameItem::BlockerStatic:
    case GameItem::Ground:
    case GameItem::Artefact:
    case GameItem::LogHorizontal:
    case GameItem::LogVertical:
    case GameItem::Bush:
    case GameItem::Airplane:
    case GameItem::Coin:
    case GameItem::Compass:
    case GameItem::Coconut: result = liveItem(i) && i->gameItem == g.gameItem && i->itemColor == g.itemColor; break;
    // Any kind of line bonus meets this goal, whichever way it points and whatever its colour.
    case GameItem::LineVertical: result = liveItem(i) && q.ViewOf(i) && IsLineKind(i->gameItem); break;
    case GameItem::BlockerDynamic: result = liveItem(i) && i->IsDynamicBlocker() && i->itemColor == g.itemColor; break;
    case GameItem::Chain: result = c->chain && c->chain->lives > 0; break;
    case GameItem::Plate:
      // A plate beneath a flower counts only while the flower has more than one life. Beneath a
      // column it counts only at the column's origin cell.
      result = c->plate && !c->plate->killed && c->plate->lives > 0 && !(c->Flower() && i->lives <= 1) &&
               !(c->IsColumn() && !q.MultiCellOrigin(c, Data()));
      break;
    case GameItem::Ice: result = c->ice && c->ice->lives > 0; break;
    // A stone that has already taken damage needs a second life to count: with 1 life it is
    // skipped, with 2 it still scores.
    case GameItem::Stone: result = i && i->IsStone() && (!q.DamageReceived(i) || i->lives >= 2); break;
    case GameItem::Flower:
      // An empty group list accepts every flower with two lives; a filled one narrows the goal to
      // the registered groups.
      result = i && i->IsFlower() && i->lives >= 2 &&
               (flowerGroups.empty() ||
                std::find(flowerGroups.begin(), flowerGroups.end(), i->groupId) != flowerGroups.end());
      break;
    case GameItem::Prill: result = i && i->prill && !i->killed; break;
    case GameItem::IdolHorizontal:
    case GameItem::IdolVertical:
    // CountOnce comes last so that an idol failing the earlier tests is not marked as counted.
    case GameItem::IdolBig: result = liveItem(i) && i->IsIdol() && CountOnce(i); break;
    case GameItem::Flask: result = i && i->IsFlask() && !i->killed; break;
    case GameItem::Jelly:
      result = (c->jelly && !q.BeingRemoved(c->jelly)) || (i && i->IsBarrelOfHoney() && !i->killed);
      break;
    case GameItem::Bulbs: result = i && i->IsBulbs() && i->lives >= 1 && CountOnce(i); break;
    case GameItem::Polaroid: result = i && i->IsPolaroid() && i->lives > 0; break;
    case GameItem::Column: result = liveItem(i) && i->IsColumn() && q.MultiCellOrigin(c, Data()); break;
    case GameItem::Cloud: result = c->cloud && c->cloud->lives > 0; break;
    case GameItem::Snail:
      result = c->snail && c->IsCellBlockedBySnail() && !q.DamageReceived(c->snail) && !q.BeingRemoved(c->snail) &&
               !c->snail->moving && !q.SnailNextCellBlocked(*c->snail);
      break;
    // Carpet ends up here with 0; the callers score it themselves, because its value depends on
    // where the airplane lands.
    default: result = 0;
  }
  // A shutter counts once per scoring, for the first goal met at its first cell.
  if (c->shutter && g.gameItem != GameItem::Shutter && !CountOnce(c->shutter)) return 0;
  return result;
}

CellData* FlyBonusActivator::GetCellWithGoal(const Cells& cells, const std::vector<AirplaneGoal>& goals,
                                             const ItemData& flyBonusData) {
  // A cell is listed once for each goal it meets, which weights the draw: if A meets two goals and
  // B one, A is picked two times out of three.
  Cells listed;
  const AirplaneBoardQueries& q = Queries();
  for (const AirplaneGoal& g : goals) {
    for (CellData* c : cells) {
      if (!c || c->IsPlaid()) continue;
      ItemData* i = c->itemData;
      bool accepted = false;
      switch (g.gameItem) {
        case GameItem::Flower: accepted = i && i->IsFlower() && i->lives >= 2; break;
        case GameItem::IdolHorizontal:
        case GameItem::IdolVertical:
        case GameItem::IdolBig: accepted = i && i->IsIdol() && !i->killed && !q.BeingRemoved(i); break;
        case GameItem::Bulbs: accepted = i && i->IsBulbs() && i->lives > 0; break;
        case GameItem::Carpet: accepted = flyBonusData.activateOnCarpet || c->IsCarpet(); break;
        default: {
          // The counting rule without its once-per-item memory.
          auto saved = ignoredItems_;
          // With the scoring memory still in place, an idol counted earlier would score 0 here and
          // its cell would be refused. The memory is put back afterwards so that the scoring is
          // not disturbed.
          ignoredItems_.clear();
          accepted = AddAmount(c, g) > 0;
          ignoredItems_ = std::move(saved);
        }
      }
      if (accepted) listed.push_back(c);
    }
  }
  return listed.empty() ? nullptr : Pick(listed);
}

FlyBonusActivator::Preparation FlyBonusActivator::Prepare(const std::vector<AirplaneGoal>& panelGoals,
                                                          bool lineChoice) {
  // Gathers what is the same for each landing cell, so that the scoring loops only look things up.
  // The flower groups are cleared first, then filled by the path walks and the plate query; the
  // flower step near the end depends on that order.
  Preparation prep;
  ResetFlowerGroups();
  prep.ignored = FlyBonusIgnoredCells();
  for (const AirplaneGoal& g : panelGoals) {
    prep.goals.push_back(g);
    if (g.gameItem == GameItem::Carpet) prep.carpetGoal = true;
    if (g.gameItem == GameItem::Artefact) {
      for (ItemData* a : GetAllItems(GameItem::Artefact, ItemColor::None)) {
        if (!a->cellData || a->cellData->IsPlaid()) continue;
        // The bomb choice needs no such list, as it tests for covered artefacts in the blast
        // directly.
        if (lineChoice && a->cellData->Blocked()) prep.blockedArtefacts.push_back(a->cellData);
        bool seenObstruction = false, belowFirstRun = false;
        for (CellData* c : GetCellsUnderArtefact(*a->cellData)) {
          // Near cells run to the end of the first unbroken obstruction, and what follows is far.
          // A path of open, open, blocked, blocked, open, blocked gives four near cells and two
          // far ones. Ignored cells enter neither list but still move the boundary.
          const bool ignored = In(prep.ignored, c);
          if (belowFirstRun) {
            if (!ignored) prep.farPath.push_back(c);
          } else if (!seenObstruction || Obstructing(*c)) {
            if (!ignored) prep.nearPath.push_back(c);
            seenObstruction = Obstructing(*c);
          } else {
            if (!ignored) prep.farPath.push_back(c);
            belowFirstRun = true;
          }
        }
      }
    } else if (g.gameItem == GameItem::Plate) {
      GetRandomItemData(GameItem::Plate, g.itemColor, prep.ignored);  // registers flowers over plates
    }
  }
  if (!lineChoice) prep.carpetGoal = false;
  std::vector<AirplaneGoal> plaids = GetPlaidsTargets(prep.goals);
  prep.goals.insert(prep.goals.end(), plaids.begin(), plaids.end());
  if (AddFlowerToAimsForFlyingBomb()) {
    // A flower goal already in the list wants flowers of any group, and an empty group list
    // accepts them all. Otherwise a flower goal is added that is limited to the groups just
    // registered.
    if (std::any_of(prep.goals.begin(), prep.goals.end(), IsFlowerGoal)) ResetFlowerGroups();
    else prep.goals.push_back({GameItem::Flower, ItemColor::None});
  }
  // The chips are not used; only the blockers matter, as tie-breaker and as reserve when no goal
  // scores.
  Cells chips;
  CheckFieldForBlockedCellsAndChips(prep.blockers, chips);
  return prep;
}

// Breaks a tie between equally good cells by blocker count, then by goal, then at random. With A,
// B and C tied and blocker counts of A 1, B 3 and none for C, only B remains. If no tied cell has
// blockers, the whole tie goes on to the goal test.
CellData* FlyBonusActivator::FindCellWithMaxBlockers(const Cells& best, const Score& blockers,
                                                     const std::vector<AirplaneGoal>& goals,
                                                     const ItemData& flyBonusData) {
  Score sub;
  for (CellData* c : best)
    if (int i = IndexOf(blockers, c); i >= 0) sub.push_back(blockers[static_cast<size_t>(i)]);
  if (sub.empty()) {
    if (best.empty()) return nullptr;
    CellData* c = GetCellWithGoal(best, goals, flyBonusData);
    return c ? c : Pick(best);
  }
  int m = 0;
  Cells tied = KeysWithMax(sub, m);
  CellData* c = GetCellWithGoal(tied, goals, flyBonusData);
  return c ? c : Pick(tied);
}

CellData* FlyBonusActivator::Fallback(const ItemData& flyBonusData) {
  CellData* cell = FieldQueries::GetRandomCellForFlyBonus(Data(), flyBonusData.cellData);
  // A field whose only usable cell is the airplane's own: it lands where it stands.
  return cell ? cell : flyBonusData.cellData;
}

// Scores each existing cell by what a bomb landing there would reach. Goal scores decide; blockers
// break ties, or take over when no cell scores a goal, and Fallback answers when both lists are
// empty.
CellData* FlyBonusActivator::FindTargetForFlyBonusForBomb(ItemData& flyBonusData,
                                                          const std::vector<AirplaneGoal>& panelGoals) {
  Preparation prep = Prepare(panelGoals, false);
  Score goalsFor, blockersFor, artefactFor;
  int maxArtefact = 0;
  const AirplaneBoardQueries& q = Queries();
  for (CellData& k : Data().cellsData) {
    if (!k.exist) continue;
    const Cells& reach = BombCells(&k);
    // Each landing cell starts with a fresh memory: an idol counts once per blast, but counts
    // again in the next cell's blast.
    ignoredItems_.clear();
    int goalScore = 0;
    for (const AirplaneGoal& g : prep.goals) {
      if (g.gameItem == GameItem::Artefact) {
        int artefactScore = 0;
        for (CellData* c : reach) {
          // A covered artefact outweighs path cells: three near cells and one covered artefact
          // give 3 + 10 = 13.
          if (In(prep.nearPath, c)) artefactScore += 1;
          if (c->IsArtefact() && c->Blocked() && !c->IsPlaid()) artefactScore += 10;
        }
        AddTo(artefactFor, &k, 0);
        artefactFor[static_cast<size_t>(IndexOf(artefactFor, &k))].second = artefactScore;
        maxArtefact = std::max(maxArtefact, artefactScore);
      } else if (g.gameItem == GameItem::Carpet) {
        if (flyBonusData.activateOnCarpet) {
          for (CellData* c : reach)
            if (!In(prep.ignored, c) && q.CellAvailableForCarpet(c) && !c->IsCarpet()) ++goalScore;
        } else {
          // Landing on usable carpet lets the blast spread it, so cells that lack carpet count.
          // From any other cell, carpet that is still blocked counts instead.
          const bool spreading = k.IsCarpet() && q.CellAvailableForCarpet(&k);
          for (CellData* c : reach) {
            if (In(prep.ignored, c)) continue;
            if (spreading) {
              goalScore += q.CellAvailableForCarpet(c) && !c->IsCarpet();
            } else {
              goalScore += c->IsCarpet() && !q.CellAvailableForCarpet(c) && !(c->Flower() && c->itemData->lives < 2) &&
                           !(c->IsColumn() && !q.MultiCellOrigin(c, Data()));
            }
          }
        }
      } else {
        for (CellData* c : reach)
          if (!In(prep.ignored, c)) goalScore += AddAmount(c, g);
      }
    }
    int blockerCount = 0;
    for (CellData* c : reach) blockerCount += In(prep.blockers, c);
    if (blockerCount >= 1) blockersFor.emplace_back(&k, blockerCount);
    if (goalScore >= 1) goalsFor.emplace_back(&k, goalScore);
  }
  // Only cells with the top artefact score get it added to their goal score. With a maximum of 13,
  // a cell with goal score 2 and one far cell in reach ends at 2 + 13 + 1 = 16, while a cell with
  // 12 gains nothing.
  if (maxArtefact >= 1)
    for (const auto& [k, score] : artefactFor) {
      if (score != maxArtefact) continue;
      int far = 0;
      for (CellData* c : BombCells(k)) far += In(prep.farPath, c);
      AddTo(goalsFor, k, maxArtefact + far);
    }
  const Score& source = !goalsFor.empty() ? goalsFor : blockersFor;
  CellData* cell = nullptr;
  if (!source.empty()) {
    int maxValue = 0;
    Cells best = KeysWithMax(source, maxValue);
    cell = !goalsFor.empty() && !blockersFor.empty()
               ? FindCellWithMaxBlockers(best, blockersFor, prep.goals, flyBonusData)
               : GetCellWithGoal(best, prep.goals, flyBonusData);
    // The best cells can owe their score to their surroundings and hold no goal themselves; then
    // any of them will do.
    if (!cell) cell = Pick(best);
  }
  if (!cell) cell = Fallback(flyBonusData);
  // Entering the cell makes later choices skip its whole blast, because FlyBonusIgnoredCells
  // expands it.
  if (cell) targetCellsBombs.push_back(cell);
  return cell;
}

// Scores carpet work for landing on line[i], going back first and then forward. Take plain, plain,
// usable carpet, plain, blocked carpet, with no dynamic blockers and every plain cell able to take
// carpet. Landing on the third cell without carrying picks carpet up for both directions and
// scores 4; landing on the first picks it up only on reaching the third and scores 2.
int FlyBonusActivator::CarpetWalk(const Cells& line, size_t i, bool carrying, const Cells& ignored) const {
  const AirplaneBoardQueries& q = Queries();
  int score = 0;
  bool forwardCarrying = carrying;
  auto visit = [&](CellData* c, bool& carry, bool start) {
    const bool available = q.CellAvailableForCarpet(c);
    if (carry) {
      score += (!c->IsCarpet() && available) || (c->IsCarpet() && !available);
    } else if (c->IsCarpet() && available) {
      carry = true;
      if (start) forwardCarrying = true;
    } else if (c->IsCarpet()) {
      score += !(c->Flower() && c->itemData->lives < 2) && !(c->IsColumn() && !q.MultiCellOrigin(c, Data()));
      carry = false;
    } else {
      carry = false;
    }
  };
  bool carry = carrying;
  // Counts down without letting the unsigned index drop below zero: for i = 2, j takes 2, 1 and 0.
  for (size_t j = i + 1; j-- > 0;) {
    CellData* c = line[j];
    // These cells neither score nor end the walk, and the carrying state passes over them
    // unchanged.
    if (In(ignored, c) || c->IsPolaroid()) continue;
    visit(c, carry, j == i);
    if (c->BlockerDynamic()) break;
  }
  // The forward leg starts with what the landing cell gave, not with carpet picked up further
  // back, since the two legs leave the landing cell in opposite directions.
  carry = forwardCarrying;
  for (size_t j = i + 1; j < line.size(); ++j) {
    CellData* c = line[j];
    if (In(ignored, c) || c->IsPolaroid()) continue;
    visit(c, carry, false);
    if (c->BlockerDynamic()) break;
  }
  return score;
}

CellData* FlyBonusActivator::FindTargetForFlyBonusInLine(bool horizontal, ItemData& flyBonusData,
                                                         const std::vector<AirplaneGoal>& panelGoals) {
  Preparation prep = Prepare(panelGoals, true);
  const std::vector<Cells>& lines = Lines(horizontal);
  // Whole lines can be compared only if landing anywhere in them has the same effect. A dynamic
  // blocker cuts a line short and carpet depends on the landing cell, so either one calls for
  // scoring cell by cell.
  const bool segments = GetRandomItemData(GameItem::BlockerDynamic, ItemColor::None, {}) != nullptr || prep.carpetGoal;
  CellData* cell = nullptr;
  if (segments) {
    Score goalsFor, blockersFor, artefactFor;
    int maxArtefact = 0;
    ignoredItems_.clear();
    for (const Cells& line : lines) {
      for (size_t i = 0; i < line.size(); ++i) {
        CellData* k = line[i];
        int goalScore = 0, blockerCount = 0, artefactScore = 0;
        for (CellData* c : LineCover(k, horizontal)) {
          if (In(prep.blockers, c) && !In(prep.ignored, c)) ++blockerCount;
          for (const AirplaneGoal& g : prep.goals) {
            if (g.gameItem == GameItem::Carpet) continue;
            if (g.gameItem == GameItem::Artefact) {
              artefactScore += In(prep.nearPath, c);
              // A column can run along the artefact's path, so far cells count for vertical lines;
              // horizontal ones get credit for near cells only.
              artefactScore += !horizontal && In(prep.farPath, c);
              artefactScore += In(prep.blockedArtefacts, c) ? 10 : 0;
            } else if (!In(prep.ignored, c)) {
              goalScore += AddAmount(c, g);
            }
          }
        }
        if (prep.carpetGoal) goalScore += CarpetWalk(line, i, flyBonusData.activateOnCarpet, prep.ignored);
        if (goalScore >= 1) goalsFor.emplace_back(k, goalScore);
        if (blockerCount >= 1) blockersFor.emplace_back(k, blockerCount);
        if (artefactScore >= 1) {
          maxArtefact = std::max(maxArtefact, artefactScore);
          artefactFor.emplace_back(k, artefactScore);
        }
      }
    }
    if (maxArtefact >= 1)
      for (const auto& [k, score] : artefactFor)
        if (score == maxArtefact) AddTo(goalsFor, k, maxArtefact);
    const Score& source = !goalsFor.empty() ? goalsFor : blockersFor;
    int maxValue = 0;
    Cells best = KeysWithMax(source, maxValue);
    // With both lists empty the maximum stays 0, and the choice is left to Fallback.
    if (maxValue >= 1 && !best.empty()) {
      cell = !goalsFor.empty() && !blockersFor.empty()
                 ? FindCellWithMaxBlockers(best, blockersFor, prep.goals, flyBonusData)
                 : GetCellWithGoal(best, prep.goals, flyBonusData);
      if (!cell) cell = Pick(best);
    }
  } else {
    using LineScore = std::vector<std::pair<const Cells*, int>>;
    LineScore goalsFor, blockersFor, artefactFor;
    int maxArtefact = 0;
    // The line must be taken by reference, because its address is the key in the three score
    // lists.
    for (const Cells& line : lines) {
      // The memory is renewed per line, so an idol lying across two lines counts once for each of
      // them.
      ignoredItems_.clear();
      int blockerCount = 0, goalScore = 0;
      for (CellData* c : line) blockerCount += In(prep.blockers, c) && !In(prep.ignored, c);
      for (const AirplaneGoal& g : prep.goals) {
        if (g.gameItem != GameItem::Artefact) {
          for (CellData* c : line)
            if (!In(prep.ignored, c)) goalScore += AddAmount(c, g);
        } else {
          int artefactScore = 0;
          for (CellData* c : line) {
            if (In(prep.ignored, c)) continue;
            artefactScore += In(prep.nearPath, c) ? 1 : In(prep.blockedArtefacts, c) ? 10 : 0;
          }
          maxArtefact = std::max(maxArtefact, artefactScore);
          AddTo(artefactFor, &line, 0);
          artefactFor[static_cast<size_t>(IndexOf(artefactFor, &line))].second = artefactScore;
        }
      }
      if (goalScore >= 1) goalsFor.emplace_back(&line, goalScore);
      if (blockerCount >= 1) blockersFor.emplace_back(&line, blockerCount);
    }
    if (maxArtefact >= 1)
      for (const auto& [l, score] : artefactFor)
        if (score == maxArtefact) AddTo(goalsFor, l, maxArtefact);
    const LineScore& source = !goalsFor.empty() ? goalsFor : blockersFor;
    if (!source.empty()) {
      int maxValue = 0;
      std::vector<const Cells*> bestLines = KeysWithMax(source, maxValue);
      const Cells* line = nullptr;
      if (!goalsFor.empty() && !blockersFor.empty()) {
        LineScore sub;
        for (const Cells* l : bestLines)
          if (int i = IndexOf(blockersFor, l); i >= 0) sub.push_back(blockersFor[static_cast<size_t>(i)]);
        int m = 0;
        // Among equally good lines the one with the most blockers wins; if none of them has
        // blockers, the draw is among all.
        line = sub.empty() ? Pick(bestLines) : Pick(KeysWithMax(sub, m));
      } else {
        line = Pick(bestLines);
      }
      if (line && !line->empty()) {
        // In this branch every landing cell of the line covers the same cells, so the spot is free
        // to choose: a cell that holds a goal is preferred, then any cell.
        cell = GetCellWithGoal(*line, prep.goals, flyBonusData);
        if (!cell) cell = Pick(*line);
      }
    }
  }
  if (!cell) cell = Fallback(flyBonusData);
  // The direction is stored with the cell, since FlyBonusIgnoredCells needs both to rebuild the
  // covered cells.
  if (cell) targetCellsLines.emplace_back(cell, horizontal);
  return cell;
}
