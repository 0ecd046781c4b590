/*
 * Edits the level record in memory and works out which item kinds a level needs. Goals are changed
 * by index with range checks, so a bad index never touches memory outside the list. The cell
 * builders each write the fields of one feature and return the same cell, so calls can be chained.
 * GetExistedItems later reads those fields back, along with the walls and plaids, and treats a
 * field at its default as a feature that is absent.
 */
#include "field/GameFieldSaveData.h"

#include <algorithm>

#include "engine/io/Log.h"

// The pointer leads into the goals vector, so adding or removing a goal can leave it dangling; use
// it before the next edit.
const LevelGoal* LevelGoals::GetLevelGoal(int index) const {
  if (index < 0 || index >= static_cast<int>(goals.size())) return nullptr;
  return &goals[index];
}

// With 2 goals, index 1 replaces the second, while -1, 2 and 7 all append a third. The list thus
// never has gaps, and a new goal may land at a lower index than the one asked for.
void LevelGoals::AddGoal(int index, const LevelGoal& goal) {
  if (index < 0 || index >= static_cast<int>(goals.size())) goals.push_back(goal);
  else goals[index] = goal;
}

// Later goals move down by one, so when removing several, go from the highest index to the lowest.
// An index out of range is ignored.
void LevelGoals::RemoveGoal(int index) {
  if (index >= 0 && index < static_cast<int>(goals.size())) goals.erase(goals.begin() + index);
}

// One coin goal among others is enough; a level without goals is not a bonus level.
bool LevelGoals::IsBonusLevel() const {
  return std::any_of(goals.begin(), goals.end(), [](const LevelGoal& g) { return g.gameItem == GameItem::Coin; });
}

// Handles the kinds whose field is a number of lives, where 0 means the cell has none, so passing
// 0 takes the feature away. Any other kind leaves the cell as it was.
CellSaveData& CellSaveData::AddItemWithLives(GameItem kind, int lives) {
  switch (kind) {
    case GameItem::BlockerStatic: blockerStatic = lives; break;
    case GameItem::BlockerDynamic: blockerDynamic = lives; break;
    case GameItem::Plate: bubble = lives; break;
    case GameItem::Ice: ice = lives; break;
    case GameItem::Ground: ground = lives; break;
    case GameItem::Stone: stone = lives; break;
    case GameItem::Bush: bush = lives; break;
    case GameItem::Cloud: cloud = lives; break;
    case GameItem::Coconut: coconut = lives; break;
    default: break;
  }
  return *this;
}

// Handles kinds without lives. Some are plain flags; artefact, flask, polaroid and coin store the
// kind itself, with None for absent. Kinds not listed are ignored.
CellSaveData& CellSaveData::AddItem(GameItem kind) {
  switch (kind) {
    case GameItem::Genarator: generator = true; break;
    case GameItem::Artefact: artefact = GameItem::Artefact; break;
    case GameItem::ArtefactOut: artefactOut = true; break;
    case GameItem::Prill: prill = true; break;
    case GameItem::Flask: flask = GameItem::Flask; break;
    case GameItem::Jelly: jelly = true; break;
    case GameItem::Polaroid: polaroid = GameItem::Polaroid; break;
    case GameItem::Coin: coin = GameItem::Coin; break;
    case GameItem::Carpet: carpet = true; break;
    case GameItem::BarrelOfHoney: barrelOfHoney = true; break;
    default: break;
  }
  return *this;
}

// The text is stored unparsed, and an empty one means the cell has no snail. Bulbs work the same
// way.
CellSaveData& CellSaveData::AddSnail(const std::string& text) {
  snail = text;
  return *this;
}
CellSaveData& CellSaveData::AddBulb(const std::string& text) {
  bulbs = text;
  return *this;
}
CellSaveData& CellSaveData::AddCustomGenerator(const std::string& text) {
  customGenerator = text;
  return *this;
}
CellSaveData& CellSaveData::AddColorChipPattern(const std::string& text) {
  randomColorChipPattern = text;
  return *this;
}
CellSaveData& CellSaveData::AddCompass(CompassArrowDirection direction) {
  compass = direction;
  return *this;
}
CellSaveData& CellSaveData::AddChain(int level) {
  chain = level;
  return *this;
}
// Sets only the look stored beside the chain; the chain itself comes from AddChain.
CellSaveData& CellSaveData::SetSpriteVariant(int variant) {
  chainVariant = variant;
  return *this;
}
CellSaveData& CellSaveData::AddBonus(GameItem kind) {
  bonus = kind;
  return *this;
}
CellSaveData& CellSaveData::AddChip(ItemColor color) {
  itemColor = color;
  return *this;
}
CellSaveData& CellSaveData::AddDish(int lives) {
  dish = lives;
  return *this;
}
CellSaveData& CellSaveData::AddShutter(int lives) {
  shutter = lives;
  return *this;
}
CellSaveData& CellSaveData::AddColumn(int lives) {
  column = lives;
  return *this;
}
CellSaveData& CellSaveData::AddRandomColorChip() {
  randomColorChip = true;
  return *this;
}
// Packs two values into one number: level 2 and group 3 give 23. The group must stay within 0 to
// 9, since group 12 would carry over and give 32, which reads as level 3, group 2.
CellSaveData& CellSaveData::AddMushroom(int level, int group) {
  mushroom = level * 10 + group;
  return *this;
}
// Coordinates start at 0, so -1 marks a cell without a portal.
CellSaveData& CellSaveData::AddPortalIn(int x, int y) {
  portalInX = x;
  portalInY = y;
  return *this;
}
CellSaveData& CellSaveData::AddPortalOut(int x, int y) {
  portalOutX = x;
  portalOutY = y;
  return *this;
}
// Both directions share one field, so a cell holds at most one log and a second call replaces the
// first.
CellSaveData& CellSaveData::AddLog(bool horizontal) {
  log = horizontal ? 1 : 2;
  return *this;
}

CellSaveData& CellSaveData::AddIdol(GameItem kind, int lives) {
  switch (kind) {
    case GameItem::IdolBig: idolBig = lives; break;
    case GameItem::IdolVertical: idolVertical = lives; break;
    case GameItem::IdolHorizontal: idolHorizontal = lives; break;
    default: break;
  }
  return *this;
}

// Adds a kind only once and keeps the order of first sight, so the list works as an ordered set.
void GameFieldSaveData::ItemChecked(GameItem kind, std::vector<GameItem>& checkedItems) {
  if (std::find(checkedItems.begin(), checkedItems.end(), kind) == checkedItems.end()) checkedItems.push_back(kind);
}

// The result starts with eleven kinds that every level gets, even an empty one, followed by the
// kinds found in cells and then wall and plaid. Chips and bonuses set on cells are not looked up.
std::vector<GameItem> GameFieldSaveData::GetExistedItems() const {
  std::vector<GameItem> result = {GameItem::EmptyCell,    GameItem::ColorChip, GameItem::LineHorizontal,
                                  GameItem::LineVertical, GameItem::LineBoth,  GameItem::Bomb,
                                  GameItem::BigBomb,      GameItem::MegaBomb,  GameItem::Rainbow,
                                  GameItem::ColorBomb,    GameItem::Airplane};
  // Holds the kinds this method knows how to look for, whether or not the level has them; result
  // holds only those it needs. The check at the end uses this list.
  std::vector<GameItem> considered = result;
  // Must match the cell tests below: a kind tested there but left out here is logged as missing,
  // and one listed here without a test is never reported.
  static constexpr GameItem kCellKinds[] = {GameItem::BlockerStatic,  GameItem::BlockerDynamic,
                                            GameItem::BarrelOfHoney,  GameItem::Jelly,
                                            GameItem::Coconut,        GameItem::Compass,
                                            GameItem::Coin,           GameItem::Ground,
                                            GameItem::Bush,           GameItem::Prill,
                                            GameItem::Stone,          GameItem::Flower,
                                            GameItem::Chain,          GameItem::Ice,
                                            GameItem::Plate,          GameItem::Cloud,
                                            GameItem::Artefact,       GameItem::Flask,
                                            GameItem::ArtefactOut,    GameItem::PortalIn,
                                            GameItem::PortalOut,      GameItem::LogHorizontal,
                                            GameItem::LogVertical,    GameItem::Dish,
                                            GameItem::IdolHorizontal, GameItem::IdolVertical,
                                            GameItem::IdolBig,        GameItem::Shutter,
                                            GameItem::Column,         GameItem::Bulbs,
                                            GameItem::Polaroid,       GameItem::Snail,
                                            GameItem::Carpet};
  bool anyCell = false;
  for (const Line& line : lines) {
    for (const CellSaveData& c : line.cells) {
      // Features stored on a cell that does not exist add nothing.
      if (!c.exist) continue;
      anyCell = true;
      if (c.blockerStatic > 0) ItemChecked(GameItem::BlockerStatic, result);
      if (c.blockerDynamic > 0) ItemChecked(GameItem::BlockerDynamic, result);
      if (c.barrelOfHoney) {
        ItemChecked(GameItem::BarrelOfHoney, result);
        // A barrel brings jelly along, so its templates are ready even when no cell starts with
        // jelly.
        ItemChecked(GameItem::Jelly, result);
      }
      if (c.coconut > 0) ItemChecked(GameItem::Coconut, result);
      if (c.compass != CompassArrowDirection::None) ItemChecked(GameItem::Compass, result);
      if (c.coin != GameItem::None) ItemChecked(GameItem::Coin, result);
      if (c.ground > 0) ItemChecked(GameItem::Ground, result);
      if (c.bush > 0) ItemChecked(GameItem::Bush, result);
      if (c.prill) ItemChecked(GameItem::Prill, result);
      if (c.jelly) ItemChecked(GameItem::Jelly, result);
      if (c.stone > 0) ItemChecked(GameItem::Stone, result);
      // The field and the kind have different names: a mushroom value above 0 stands for Flower,
      // just as bubble stands for Plate.
      if (c.mushroom > 0) ItemChecked(GameItem::Flower, result);
      if (c.chain > 0) ItemChecked(GameItem::Chain, result);
      if (c.ice > 0) ItemChecked(GameItem::Ice, result);
      if (c.bubble > 0) ItemChecked(GameItem::Plate, result);
      if (c.cloud > 0) ItemChecked(GameItem::Cloud, result);
      if (c.artefact != GameItem::None) ItemChecked(GameItem::Artefact, result);
      if (c.flask != GameItem::None) ItemChecked(GameItem::Flask, result);
      if (c.artefactOut) ItemChecked(GameItem::ArtefactOut, result);
      // Tested with >= 0 because column 0 is a valid target. One entrance adds both portal kinds.
      if (c.portalInX >= 0) {
        ItemChecked(GameItem::PortalIn, result);
        ItemChecked(GameItem::PortalOut, result);
      }
      if (c.log == 1) ItemChecked(GameItem::LogHorizontal, result);
      if (c.log == 2) ItemChecked(GameItem::LogVertical, result);
      if (c.dish > 0) ItemChecked(GameItem::Dish, result);
      if (c.idolHorizontal > 0) ItemChecked(GameItem::IdolHorizontal, result);
      if (c.idolVertical > 0) ItemChecked(GameItem::IdolVertical, result);
      if (c.idolBig > 0) ItemChecked(GameItem::IdolBig, result);
      if (c.shutter > 0) ItemChecked(GameItem::Shutter, result);
      if (c.column > 0) ItemChecked(GameItem::Column, result);
      if (!c.bulbs.empty()) ItemChecked(GameItem::Bulbs, result);
      if (c.polaroid != GameItem::None) ItemChecked(GameItem::Polaroid, result);
      if (!c.snail.empty()) ItemChecked(GameItem::Snail, result);
      if (c.carpet) ItemChecked(GameItem::Carpet, result);
    }
  }
  if (anyCell)
    for (GameItem kind : kCellKinds) considered.push_back(kind);
  if (!walls.empty()) ItemChecked(GameItem::Wall, result);
  if (!plaids.empty()) ItemChecked(GameItem::Plaid, result);
  // Added whether or not the level has walls or plaids, unlike the two lines above, because the
  // check asks what was looked for, not what was found.
  considered.push_back(GameItem::Wall);
  considered.push_back(GameItem::Plaid);

  // A reminder for developers who add a kind to the enumeration.
  static constexpr GameItem kIgnored[] = {GameItem::None,   GameItem::Genarator,       GameItem::SmallBomb,
                                          GameItem::Eraser, GameItem::CustomGenerator, GameItem::ColorChipPattern};
  for (const auto& [kind, name] : engine::EnumNames<GameItem>::table) {
    // Ignored kinds never reach the result, even when a cell has a generator set.
    if (std::find(std::begin(kIgnored), std::end(kIgnored), kind) != std::end(kIgnored)) continue;
    // This only writes to the log; the returned list stays the same.
    if (std::find(considered.begin(), considered.end(), kind) == considered.end())
      engine::Log("Add <color=red>" + std::string(name) + "</color> to GetExistedItems()");
  }
  return result;
}
