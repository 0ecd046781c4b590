/*
 * Turns the rows of one field part into a board, and rebuilds it from scratch while it offers no
 * move and the step budget lasts. Each attempt runs in a fixed order: first-pass pieces, links for
 * pieces covering several cells, walls and plaids, an optional settling, second-pass pieces,
 * random filling and another settling. An Attempt carries what these stages share: the field, the
 * items placed from the level and the colours drawn for patterns. GenerateField then recolours
 * generated chips that stand in ready matches before it searches for a move.
 */
#include "field/FieldBuilder.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Random.h"
#include "field/BulbData.h"
#include "field/ChipsCombinationUtil.h"
#include "field/DropController.h"
#include "field/GameParameters.h"
#include "field/MoveSearch.h"
#include "field/PackedCellTexts.h"

namespace {

// Everything one try at the board produces. A rejected try is replaced as a whole, so its pattern
// colours are forgotten and drawn anew.
struct Attempt {
  std::unique_ptr<FieldData> field;
  std::unordered_set<const ItemData*> fileItems;  // placed from the file: never recoloured
  std::map<int, ItemColor> patternColors;
  CompassArrowDirection compass = CompassArrowDirection::None;
  // Turns false once either settling gives up and stays false for the rest of the attempt.
  bool settled = true;

  // Creates an item in the field's arena, lists it and marks it as coming from the level. The
  // caller must still store the pointer in the right slot of the cell, because the slot differs by
  // kind: itemData, chain, ice and so on.
  template <class T, class... Args>
  T* FileItem(CellData& cell, Args&&... args) {
    T* item = field->Make<T>(std::forward<Args>(args)...);
    item->cellData = &cell;
    field->AddItem(item);
    fileItems.insert(item);
    return item;
  }
};

// The tests run in order of precedence: a cell naming both a bush and a stone yields a bush.
// FirstPassLivesAndGroup follows the same order from the bush on, so a change of order here has to
// be made there too.
GameItem FirstPassKind(const CellSaveData& c) {
  if (c.polaroid != GameItem::None) return GameItem::Polaroid;
  if (c.bush) return GameItem::Bush;
  if (c.idolBig) return GameItem::IdolBig;
  if (c.idolVertical) return GameItem::IdolVertical;
  if (c.idolHorizontal) return GameItem::IdolHorizontal;
  if (c.dish) return GameItem::Dish;
  if (c.log == 1) return GameItem::LogHorizontal;
  if (c.log) return GameItem::LogVertical;
  if (c.mushroom) return GameItem::Flower;
  if (c.stone) return GameItem::Stone;
  if (c.blockerStatic) return GameItem::BlockerStatic;
  return GameItem::None;
}

// Finds the lives that go with the kind from FirstPassKind. The group stays -1 unless a mushroom
// text supplies one and nothing earlier in the order returns first.
void FirstPassLivesAndGroup(const CellSaveData& c, int& lives, int& group) {
  group = -1;
  int flowerLives = 1, flowerGroup = -1;
  if (c.mushroom) {
    std::string error;
    // On failure both values are set again, whatever the parser wrote before it gave up: one life
    // and no group.
    if (!PackedCellTexts::ParseMushroom(c.mushroom, flowerLives, flowerGroup, error)) {
      flowerLives = 1;
      flowerGroup = -1;
    }
  }
  for (int v : {c.bush, c.idolBig, c.idolVertical, c.idolHorizontal, c.dish}) {
    if (v) {
      lives = v;
      return;
    }
  }
  // The log value tells the orientation, 1 for horizontal and anything else for vertical, so it is
  // not read as lives.
  if (c.log) {
    lives = 1;
    return;
  }
  if (c.mushroom) {
    lives = flowerLives;
    group = flowerGroup;
    return;
  }
  // With stone 0 and blockerStatic 3 the result is 3; with neither set it is 1.
  lives = c.stone ? c.stone : (c.blockerStatic ? c.blockerStatic : 1);
}

// Draws a colour for a pattern index once and returns the same one for later cells with that
// index. Colours held by other indexes are avoided while possible: if A and B are allowed and
// index 0 holds A, index 1 gets B, and index 2 with the same list may repeat either.
ItemColor PatternColor(int index, const std::vector<ItemColor>& allowed, Attempt& attempt) {
  auto found = attempt.patternColors.find(index);
  if (found != attempt.patternColors.end()) return found->second;
  std::vector<ItemColor> remaining;
  for (ItemColor c : allowed) {
    bool taken = false;
    for (const auto& [k, chosen] : attempt.patternColors) taken = taken || chosen == c;
    if (!taken) remaining.push_back(c);
  }
  ItemColor chosen;
  if (!remaining.empty())
    chosen = remaining[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(remaining.size())))];
  else if (!allowed.empty())
    chosen = allowed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(allowed.size())))];
  else chosen = attempt.field->GetRandomColor();  // a pattern naming no colour: any field colour
  attempt.patternColors[index] = chosen;
  return chosen;
}

void FirstPass(Attempt& a, const std::vector<Line>& lines, const AvailableColors& colors) {
  FieldData& fd = *a.field;
  const int width = fd.fieldWidth;
  fd.cellsData.reserve(lines.size() * static_cast<size_t>(width));
  // All cells are created before the first item, because items keep pointers into cellsData.
  // Adding cells later could move the vector's storage and leave those pointers dangling.
  for (size_t y = 0; y < lines.size(); ++y) {
    for (int x = 0; x < width; ++x) {
      const CellSaveData& c = lines[y].cells[static_cast<size_t>(x)];
      CellData& cell = fd.cellsData.emplace_back();
      cell.exist = c.exist;
      cell.randomColorChip = c.randomColorChip;
      cell.x = x;
      cell.y = static_cast<int>(y);
      // Equals x + y * width, the formula GetCellByCoords uses: with width 6 the cell at (2, 3)
      // gets 20. This holds only because every row was padded to the full width.
      cell.index = static_cast<int>(fd.cellsData.size()) - 1;
    }
  }
  for (CellData& cell : fd.cellsData) {
    if (!cell.exist) continue;
    const CellSaveData& c = lines[static_cast<size_t>(cell.y)].cells[static_cast<size_t>(cell.x)];
    if (!c.customGenerator.empty()) cell.generator = std::make_unique<Generator>(colors, c.customGenerator);
    // The plain generator flag wins over a custom text, since this assignment replaces the
    // generator made above.
    if (c.generator) cell.generator = std::make_unique<Generator>(colors);
    if (c.artefactOut) {
      cell.artefactOut = fd.Make<ItemData>(GameItem::ArtefactOut, ItemColor::None);
      cell.artefactOut->cellData = &cell;
    }
    // Portal coordinates in the level leave out the border ring, so 1 is added to each: a stored
    // (0, 0) becomes (1, 1), the first playing cell. An x of -1 means there is no portal.
    if (c.portalInX != -1) {
      cell.portalIn = fd.Make<PortalData>(c.portalInX + 1, c.portalInY + 1);
      cell.portalIn->gameItem = GameItem::PortalIn;
      cell.portalIn->cellData = &cell;
    }
    if (c.portalOutX != -1) {
      cell.portalOut = fd.Make<PortalData>(c.portalOutX + 1, c.portalOutY + 1);
      cell.portalOut->gameItem = GameItem::PortalOut;
      cell.portalOut->cellData = &cell;
    }
    GameItem kind = FirstPassKind(c);
    if (kind != GameItem::None) {
      int lives = 1, group = -1;
      FirstPassLivesAndGroup(c, lives, group);
      ItemData* item = a.FileItem<ItemData>(cell, kind, ItemColor::None, lives);
      // A polaroid sharing its cell with a mushroom text would otherwise pick up that text's
      // group.
      item->groupId = kind == GameItem::Flower ? group : -1;
      cell.itemData = item;
    }
    if (c.chain) {
      cell.chain = a.FileItem<ItemData>(cell, GameItem::Chain, ItemColor::None, c.chain);
      cell.chain->spriteVariant = c.chainVariant;
    }
    if (c.shutter) {
      cell.shutter = a.FileItem<ShutterData>(cell);
      cell.shutter->lives = c.shutter;
    }
    if (c.column) cell.itemData = a.FileItem<ItemData>(cell, GameItem::Column, ItemColor::None, c.column);
    if (c.jelly) cell.jelly = a.FileItem<ItemData>(cell, GameItem::Jelly, ItemColor::None);
    if (c.carpet) cell.carpet = a.FileItem<ItemData>(cell, GameItem::Carpet, ItemColor::None);
    if (!c.bulbs.empty()) {
      BulbData* bulbs = a.FileItem<BulbData>(cell, colors, c.bulbs);
      bulbs->originCell = &cell;
      cell.itemData = bulbs;
    }
    if (!c.snail.empty()) cell.snail = a.FileItem<SnailData>(cell, c.snail);
  }
}

// Until now an item is known only to its origin cell. This makes the other cells it covers point
// to it as well, so they count as occupied and Fill leaves them alone.
void LinkMultiCellItems(FieldData& fd) {
  // Linking may not add items, so a copy of the list is walked.
  const std::vector<ItemData*> items = fd.itemsData;
  for (ItemData* item : items) {
    CellData* origin = item->cellData;
    if (origin == nullptr) continue;
    if (item->IsBulbs() || item->IsDish() || item->IsIdol() || item->IsColumn()) {
      for (CellData* cell : fd.GetItemCells(origin)) cell->itemData = item;
    } else if (auto* shutter = dynamic_cast<ShutterData*>(item)) {
      for (CellData* cell : fd.GetItemCells(origin)) cell->shutter = shutter;
    } else if (auto* snail = dynamic_cast<SnailData*>(item)) {
      snail->cells.clear();
      for (const engine::Vector3& offset : snail->cellsCoords) {
        // The offsets count y upward while rows count downward, hence the minus: from an origin at
        // (3, 4) an offset of (1, 1) leads to the cell (4, 3).
        CellData* cell =
            fd.GetCellByCoords(origin->x + static_cast<int>(offset.x), origin->y - static_cast<int>(offset.y));
        if (cell == nullptr) continue;
        snail->cells.push_back(cell);
        cell->snail = snail;
      }
      // The snail takes the main item slot of the last cell on its path; along the rest of the
      // path it is entered in the snail slot alone.
      if (!snail->cells.empty()) snail->cells.back()->itemData = snail;
    }
  }
}

void SecondPass(Attempt& a, const std::vector<Line>& lines) {
  FieldData& fd = *a.field;
  for (CellData& cell : fd.cellsData) {
    const CellSaveData& c = lines[static_cast<size_t>(cell.y)].cells[static_cast<size_t>(cell.x)];
    if (!c.exist) continue;
    // The kind is settled in layers. A compass or dynamic blocker is the default, a colour or
    // colour pattern turns it into a ColorChip, and the kinds tested further down, from coconut to
    // bonus, override both.
    GameItem defaultKind = GameItem::None;
    if (c.compass != CompassArrowDirection::None) {
      a.compass = c.compass;
      defaultKind = GameItem::Compass;
    } else if (c.blockerDynamic != 0) {
      defaultKind = GameItem::BlockerDynamic;
    }
    ItemColor color = c.itemColor;
    int lives = c.blockerDynamic != 0 ? c.blockerDynamic : 1;
    GameItem chipKind = defaultKind;
    if (c.randomColorChipPattern.empty()) {
      if (c.itemColor != ItemColor::None) chipKind = GameItem::ColorChip;
    } else {
      ColorPatternText pattern;
      std::string error;
      PackedCellTexts::ParseColorPattern(c.randomColorChipPattern, pattern, error);
      chipKind = GameItem::ColorChip;
      cell.randomColorPatternIndex = pattern.index;
      // A pattern's colour replaces the cell's own itemColor, and cells with the same index share
      // it.
      color = PatternColor(pattern.index, pattern.colors, a);
    }
    GameItem kind;
    if (c.coconut) {
      kind = GameItem::Coconut;
      lives = c.coconut;
    } else if (c.ground) {
      kind = GameItem::Ground;
      lives = c.ground;
    } else if (c.barrelOfHoney) {
      kind = GameItem::BarrelOfHoney;
    } else if (c.coin != GameItem::None) {
      kind = c.coin;
    } else if (c.flask != GameItem::None) {
      kind = c.flask;
    } else if (c.artefact != GameItem::None) {
      kind = c.artefact;
    } else if (c.bonus != GameItem::None) {
      kind = c.bonus;
    } else {
      kind = chipKind;
    }
    if (kind != GameItem::None) {
      // A first-pass piece may stand here, placed by the level or moved in by the settling. It
      // leaves the list but stays in the arena, so its address in fileItems remains valid and is
      // not reused for another item.
      if (cell.itemData) fd.RemoveItem(cell.itemData);
      ItemData* item = c.compass != CompassArrowDirection::None
                           ? static_cast<ItemData*>(a.FileItem<CompassData>(cell, c.compass))
                           : a.FileItem<ItemData>(cell);
      // The colour is stored whatever the kind, so a bonus with a colour in the level keeps it and
      // can join groups of that colour.
      item->itemColor = color;
      item->gameItem = kind;
      item->lives = lives;
      if (kind == GameItem::Ground) item->prill = c.prill;
      cell.itemData = item;
    }
    if (c.ice) cell.ice = a.FileItem<ItemData>(cell, GameItem::Ice, ItemColor::None, c.ice);
    if (c.bubble) cell.plate = a.FileItem<ItemData>(cell, GameItem::Plate, ItemColor::None, c.bubble);
    if (c.cloud) cell.cloud = a.FileItem<ItemData>(cell, GameItem::Cloud, ItemColor::None, c.cloud);
  }
}

// Puts generated items into empty cells that have a chain, ice or the random colour flag; other
// empty cells stay empty. These items are not entered in fileItems, and that is what allows
// RecolourPass to change them.
void Fill(Attempt& a, const AvailableColors& colors) {
  FieldData& fd = *a.field;
  Generator fill(colors);
  for (CellData& cell : fd.cellsData) {
    if (!cell.exist || cell.itemData || !(cell.chain || cell.ice || cell.randomColorChip)) continue;
    ItemData* item = fd.Adopt(fill.CreateItem(&cell));
    if (item == nullptr) continue;  // a level without colours has nothing to fill with
    item->cellData = &cell;
    cell.itemData = item;
    fd.AddItem(item);
  }
}

// Builds one complete board and counts it as one step. The input is the same each time, so
// attempts differ through the random choices in pattern colours and filling.
Attempt BuildAttempt(const std::vector<Line>& lines, const std::vector<WallSaveData>& walls,
                     const std::vector<PlaidSaveData>& plaids, const AvailableColors& colors, int width, int& steps) {
  Attempt a;
  a.field = std::make_unique<FieldData>(width);
  a.field->availableColors = colors;
  FirstPass(a, lines, colors);
  ++steps;
  FieldData& fd = *a.field;
  LinkMultiCellItems(fd);
  for (const WallSaveData& w : walls) {
    WallData* wall = fd.MakeWall();
    // Walls and plaids get the same border shift as portals: a wall between (0, 0) and (1, 0) ends
    // up between (1, 1) and (2, 1).
    wall->cell1xIndex = w.cell1xIndex + 1;
    wall->cell1yIndex = w.cell1yIndex + 1;
    wall->cell2xIndex = w.cell2xIndex + 1;
    wall->cell2yIndex = w.cell2yIndex + 1;
    wall->lives = 1;
    fd.wallsData.push_back(wall);
  }
  for (const PlaidSaveData& p : plaids) {
    PlaidData* plaid = fd.Make<PlaidData>();
    plaid->goalColor = p.color;
    plaid->count = p.count;
    plaid->x1 = p.cell1xIndex + 1;
    plaid->y1 = p.cell1yIndex + 1;
    plaid->x2 = p.cell2xIndex + 1;
    plaid->y2 = p.cell2yIndex + 1;
    fd.plaidsData.push_back(plaid);
  }
  // Without settling at the start, pieces stay where they are put and settled keeps its initial
  // true.
  const bool shedding = GameParameters::Instance().sheddingOnStart;
  if (shedding) a.settled = DropController::DropChips(fd) && a.settled;
  // These pieces belong in the cells the level names, so they come after the first settling, which
  // could otherwise have moved them already.
  SecondPass(a, lines);
  Fill(a, colors);
  // The call stands to the left of && so that it runs even when the first settling gave up; the
  // other order would skip it.
  if (shedding) a.settled = DropController::DropChips(fd) && a.settled;
  return a;
}

std::vector<ItemColor> ColorList(const AvailableColors& colors) {
  std::vector<ItemColor> list;
  for (const AvailableColor& c : colors.colors) list.push_back(c.color);
  return list;
}

// One recolouring pass over the ready matches; true when some chip changed its colour.
bool RecolourPass(Attempt& a, const CombinationPatterns& patterns, const std::vector<ItemColor>& allColors) {
  FieldData& fd = *a.field;
  ItemData* waitItem = nullptr;
  bool recoloured = false;
  std::vector<CellData*> matched;
  // The search does not wait for moving items, and cells under jelly are included.
  for (const CellGroup& group : fd.FindAdjacentCells(false, waitItem, true)) {
    CellData* bonusCell = nullptr;
    if (!ChipsCombinationUtil::FindMatchedPattern(group, patterns, matched, bonusCell, fd.seams.views)) continue;
    std::vector<CellData*> generated;
    // Chips placed from the level keep their colour, so a match made up of them alone stays on the
    // board.
    for (CellData* cell : matched)
      if (cell->itemData && !a.fileItems.count(cell->itemData)) generated.push_back(cell);
    if (generated.empty()) continue;
    const ItemColor remembered = generated.front()->itemData->itemColor;
    // The list is shared by the whole group and shrinks from cell to cell. With colours 1 to 4, a
    // first cell beside 1 and 2 leaves 3 and 4; if it takes 3, a second cell beside 1 and 3 is
    // left with 4.
    std::vector<ItemColor> candidates = allColors;
    for (CellData* cell : generated) {
      std::vector<ItemColor> around;
      FieldBuilder::AddAroundColor(fd.GetCellByCoords(cell->x, cell->y - 1), around);
      FieldBuilder::AddAroundColor(fd.GetCellByCoords(cell->x, cell->y + 1), around);
      FieldBuilder::AddAroundColor(fd.GetCellByCoords(cell->x - 1, cell->y), around);
      FieldBuilder::AddAroundColor(fd.GetCellByCoords(cell->x + 1, cell->y), around);
      std::erase_if(candidates,
                    [&](ItemColor c) { return std::find(around.begin(), around.end(), c) != around.end(); });
      // When the neighbours rule out everything, any colour but the group's first one is allowed
      // again. That may form a new match, which a later pass can pick up.
      if (candidates.empty()) {
        candidates = allColors;
        std::erase(candidates, remembered);
      }
      if (candidates.empty()) continue;  // every field colour is the group's own: nothing to change to
      cell->itemData->itemColor =
          candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
      recoloured = true;
    }
  }
  return recoloured;
}

}  // namespace

std::vector<FieldPart> FieldBuilder::SplitFieldParts(const GameFieldSaveData& level) {
  // Parts in the order their first line comes; one pass over lines, walls and plaids each.
  std::vector<FieldPart> parts;
  // Stores positions rather than pointers, because parts may move its elements as it grows.
  std::unordered_map<int, size_t> partOf;
  auto partFor = [&](int index) -> FieldPart& {
    // The size before insertion is the new part's position: lines with part indexes 5, 2, 5 go to
    // positions 0, 1, 0.
    auto [it, added] = partOf.try_emplace(index, parts.size());
    if (added) parts.emplace_back().fieldPartIndex = index;
    return parts[it->second];
  };
  for (const Line& line : level.lines) partFor(line.fieldPartIndex).lines.push_back(line);
  // Uses find rather than partFor, so a wall or plaid whose part has no line is dropped instead of
  // creating a part without cells.
  for (const WallSaveData& w : level.walls)
    if (auto it = partOf.find(w.fieldPartIndex); it != partOf.end()) parts[it->second].walls.push_back(w);
  for (const PlaidSaveData& p : level.plaids)
    if (auto it = partOf.find(p.fieldPartIndex); it != partOf.end()) parts[it->second].plaids.push_back(p);
  return parts;
}

BuiltField FieldBuilder::GenerateField(const FieldPart& part, const AvailableColors& fieldColors,
                                       const CombinationPatterns& patterns) {
  return GenerateField(part.lines, part.walls, part.plaids, fieldColors, patterns);
}

BuiltField FieldBuilder::GenerateField(std::vector<Line> lines, const std::vector<WallSaveData>& walls,
                                       const std::vector<PlaidSaveData>& plaids, const AvailableColors& fieldColors,
                                       const CombinationPatterns& patterns) {
  BuiltField built;
  // The border adds a row above and below: eight level rows give a height of 10.
  built.fieldHeight = static_cast<int>(lines.size()) + 2;
  // Two is the width of the border alone, which keeps the width above zero even for a level
  // without lines.
  int width = 2;
  for (Line& line : lines) {
    line.cells.insert(line.cells.begin(), CellSaveData(false));
    line.cells.push_back(CellSaveData(false));
    width = std::max(width, static_cast<int>(line.cells.size()));
  }
  // Cells are indexed as x + y * width, so every row gets the full width.
  for (Line& line : lines) line.cells.resize(static_cast<size_t>(width), CellSaveData(false));
  Line border;
  border.cells.assign(static_cast<size_t>(width), CellSaveData(false));
  lines.insert(lines.begin(), border);
  lines.push_back(border);
  built.fieldWidth = width;

  const std::vector<ItemColor> allColors = ColorList(fieldColors);
  // With fewer than three colours the first attempt is taken as built, without recolouring or a
  // search for a move.
  const bool checkMoves = allColors.size() >= 3;
  int steps = 0;
  Attempt accepted;
  while (true) {
    accepted = BuildAttempt(lines, walls, plaids, fieldColors, width, steps);
    ++built.attempts;
    if (!checkMoves) break;
    bool budgetSpent = false;
    // Recolouring one match can create another, so passes repeat until one changes nothing. That
    // quiet pass counts too: two changing passes and a quiet one, plus the build, use four steps.
    while (true) {
      ++steps;
      if (!RecolourPass(accepted, patterns, allColors)) break;
      // The count runs on across attempts, so this limits the whole call and not a single board.
      if (steps >= kStepBudget) {
        budgetSpent = true;
        break;
      }
    }
    // Pieces that go round would go round on every attempt of this layout.
    if (budgetSpent || !accepted.settled) break;
    if (MoveSearch::Match3MovesExist(*accepted.field, patterns)) break;
    // Once the budget is used up, the last board is returned even though it has no move.
    if (steps >= kStepBudget) break;
  }
  built.fieldData = std::move(accepted.field);
  built.compassArrowDirection = built.nextCompassArrowDirection = accepted.compass;
  built.steps = steps;
  built.settled = accepted.settled;
  return built;
}

void FieldBuilder::SetAllAvailableColors(FieldData& fieldData) {
  fieldData.availableColors.colors.clear();
  for (ItemColor c : kChipColors) fieldData.availableColors.colors.emplace_back(c, 100);
  // Generators are constructed from the colour list, so the list has to be complete before this
  // loop.
  for (CellData& cell : fieldData.cellsData)
    if (cell.generator) cell.generator = std::make_unique<Generator>(fieldData.availableColors);
}

// A missing cell, an empty one or a colourless item adds nothing, so RecolourPass can hand over
// all four neighbours unchecked.
void FieldBuilder::AddAroundColor(const CellData* cell, std::vector<ItemColor>& list) {
  if (cell == nullptr || cell->itemData == nullptr) return;
  ItemColor c = cell->itemData->itemColor;
  if (c != ItemColor::None && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void FieldBuilder::MarkFieldGenerated(FieldData& fieldData) {
  for (CellData& cell : fieldData.cellsData)
    if (cell.generator) cell.generator->fieldGenerated = true;
}
