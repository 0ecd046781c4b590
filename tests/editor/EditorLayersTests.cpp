// The editor grid's layer table, the layers a placement clears, what a deletion tool takes, and
// the replacement cases of single- and multi-cell items.
#include <gtest/gtest.h>

#include "editor/LevelEditor.h"

namespace {

using K = GameItem;
using L = GameItemLayer;

// A grid whose cells all exist in part 0, with nothing recorded.
struct Grid {
  // Six by six cells, so coordinates run from 0 to 5 and (5, 5) is the last corner.
  LevelEditor ed{6};
  Grid() {
    for (GridCell& c : ed.Cells()) ed.CreateCellObject(c, false);
  }
  GridCell& At(int x, int y) { return *ed.GetGridCell(x, y); }
  // Goes through the full placement with the last flag set, so the deletions it causes are
  // recorded as well as the creation.
  void Put(GridCell& c, K kind, ItemColor color = ItemColor::None) { ed.CreateItem(c, kind, color, true); }
  // Turns the undo list into text, in the order of recording. Colours and cells do not show in it
  // and need checks of their own.
  std::vector<std::string> Records() const {
    std::vector<std::string> out;
    for (const ActionData& a : ed.undoRedoController.actions) out.push_back(a.ToString());
    return out;
  }
};

TEST(EditorLayers, EveryKindHasItsLayer) {
  struct Row {
    K kind;
    L layer;
  };
  // Kinds mapped to None are not kept as an item on a layer: the cell tools act on the cell
  // object, and walls are held in the editor's own list.
  const Row rows[] = {
      {K::None, L::None},          {K::EmptyCell, L::None},        {K::Genarator, L::CellTop},
      {K::PortalOut, L::CellTop},  {K::CustomGenerator, L::CellTop}, {K::PortalIn, L::CellBottom},
      {K::ArtefactOut, L::CellBottom}, {K::Plate, L::Plate},       {K::Carpet, L::Carpet},
      {K::ColorChip, L::Main},     {K::Rainbow, L::Main},          {K::ColorChipPattern, L::Main},
      {K::Coin, L::Main},          {K::Artefact, L::Restrictable}, {K::Flask, L::Restrictable},
      {K::Compass, L::RestrictableNoFirstSnail}, {K::BarrelOfHoney, L::RestrictableNoFirstSnail},
      {K::BlockerStatic, L::Blocker}, {K::LogVertical, L::Blocker}, {K::Bush, L::Blocker},
      {K::Dish, L::MultiCell},     {K::Column, L::MultiCell},      {K::Bulbs, L::MultiCell},
      {K::BlockerDynamic, L::Coverable}, {K::Coconut, L::Coverable}, {K::Ground, L::Ground},
      {K::Prill, L::Prill},        {K::Polaroid, L::Polaroid},     {K::Chain, L::Chain},
      {K::Ice, L::Ice},            {K::Shutter, L::Shutter},       {K::Jelly, L::Jelly},
      {K::Cloud, L::Cloud},        {K::Snail, L::Snail},           {K::Plaid, L::Plaid},
      {K::Wall, L::None},          {K::Eraser, L::None},
  };
  for (const Row& r : rows) EXPECT_EQ(GridCell::GetLayer(r.kind), r.layer) << BoardEnum::Name(r.kind);
}

TEST(EditorLayers, LayersAPlacementClears) {
  struct Row {
    K kind;
    std::vector<L> layers;
  };
  // The eight layers shared by many of the rows below. Rows that spare one of them drop it from
  // this list or spell out their own.
  const std::vector<L> middle{L::Main,      L::Restrictable, L::RestrictableNoFirstSnail, L::Blocker,
                              L::MultiCell, L::Coverable,    L::Ground,                   L::Prill};
  auto cat = [](std::vector<std::vector<L>> parts) {
    std::vector<L> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const std::vector<L> top{L::Jelly, L::Chain, L::Ice};
  // The lists are compared as vectors, so order and repeats count: the kind's own layer, then the
  // snail's, then the associated ones. ColorChip gives 2 + 8 + 1 = 11 entries with Main in it
  // twice. Ground drops the last of the middle layers, Prill, and Prill's row leaves out Ground,
  // so these two do not clear each other. Plate and Carpet name each other, but Carpet has no
  // Polaroid in its list, so a carpet can be laid under one.
  const Row rows[] = {
      {K::ColorChip, cat({{L::Main, L::Snail}, middle, {L::Polaroid}})},
      {K::Stone, cat({{L::Blocker, L::Snail}, middle, top, {L::Shutter, L::Polaroid}})},
      {K::Dish, cat({{L::MultiCell, L::Snail}, middle, top, {L::Shutter, L::Cloud, L::Polaroid}})},
      {K::Flask, cat({{L::Restrictable, L::Snail}, middle, {L::Jelly, L::Polaroid}})},
      {K::Coconut, cat({{L::Coverable, L::Snail}, middle, top, {L::Polaroid}})},
      {K::Ice, cat({{L::Ice, L::Snail}, {L::Blocker, L::MultiCell, L::Coverable, L::Ground, L::Prill}, top,
                    {L::Polaroid}})},
      {K::Chain, cat({{L::Chain, L::Snail}, {L::Blocker, L::MultiCell, L::Coverable, L::Ground, L::Prill}, top,
                      {L::Shutter, L::Polaroid}})},
      {K::Jelly, cat({{L::Jelly, L::Snail},
                      {L::Restrictable, L::RestrictableNoFirstSnail, L::Blocker, L::MultiCell, L::Coverable,
                       L::Ground, L::Prill},
                      top, {L::Shutter, L::Cloud, L::Polaroid}})},
      {K::Ground, cat({{L::Ground, L::Snail}, {middle.begin(), middle.end() - 1}, top, {L::Polaroid}})},
      {K::Prill, cat({{L::Prill, L::Snail},
                      {L::Main, L::Restrictable, L::RestrictableNoFirstSnail, L::Blocker, L::MultiCell,
                       L::Coverable, L::Prill},
                      top, {L::Polaroid}})},
      {K::Shutter, {L::Shutter, L::Snail, L::Blocker, L::MultiCell, L::Chain, L::Jelly, L::Cloud, L::Polaroid}},
      {K::Cloud, {L::Cloud, L::Snail, L::MultiCell, L::Shutter, L::Jelly, L::Cloud, L::Polaroid}},
      {K::Plate, {L::Plate, L::Snail, L::Carpet, L::Polaroid}},
      {K::Carpet, {L::Carpet, L::Snail, L::Plate}},
      {K::Genarator, {L::CellTop, L::Snail, L::Polaroid}},
      {K::Plaid, {L::Plaid, L::Snail, L::Polaroid}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(GridCell::GetLayersToRemove(r.kind, true), r.layers) << BoardEnum::Name(r.kind);
  // Without the associated layers: the own layer and the snail's.
  EXPECT_EQ(GridCell::GetLayersToRemove(K::Dish, false), (std::vector<L>{L::MultiCell, L::Snail}));
  // Whole-cell kinds visit every layer, the snail and polaroid ones every layer but a few.
  EXPECT_EQ(GridCell::GetLayersToRemove(K::Eraser, true).size(), 21u);
  // A snail spares four layers, which leaves 17, and a polaroid spares two, which leaves 19. The
  // size check catches a further layer being dropped, which the search for the spared ones would
  // miss.
  for (K k : {K::Snail, K::Polaroid}) {
    auto layers = GridCell::GetLayersToRemove(k, true);
    std::vector<L> kept = k == K::Snail ? std::vector<L>{L::Plaid, L::CellBottom, L::CellTop, L::Cloud}
                                        : std::vector<L>{L::Plaid, L::Carpet};
    for (L l : kept) EXPECT_EQ(std::count(layers.begin(), layers.end(), l), 0) << BoardEnum::Name(k);
    EXPECT_EQ(layers.size(), 21u - kept.size()) << BoardEnum::Name(k);
  }
}

TEST(EditorLayers, WhatADeletionToolTakes) {
  struct Row {
    K tool, existing;
    bool removes;
  };
  // The cell tools in the first row take whatever is there. The ordinary bonuses take one another,
  // so a Bomb tool removes a LineVertical. BigBomb and LineBoth stand outside that group, and the
  // BigBomb rows check it in both directions. In the last row a chip or ice tool leaves an item of
  // another kind alone.
  const Row rows[] = {
      {K::None, K::Stone, true},          {K::EmptyCell, K::Dish, true},     {K::Eraser, K::Snail, true},
      {K::Bomb, K::LineVertical, true},   {K::Airplane, K::ColorBomb, true}, {K::LineHorizontal, K::Bomb, true},
      {K::BigBomb, K::Bomb, false},       {K::Bomb, K::BigBomb, false},      {K::Bomb, K::LineBoth, false},
      {K::ColorChip, K::Snail, false},    {K::Ice, K::Chain, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(GridCell::ShouldRemoveItem(r.tool, r.existing), r.removes)
        << BoardEnum::Name(r.tool) << " on " << BoardEnum::Name(r.existing);
}

TEST(EditorLayers, ChipOnABoxClearsTheBoxThenCreatesTheChip) {
  Grid g;
  GridCell& c = g.At(1, 1);
  g.Put(c, K::BlockerStatic);
  g.Put(c, K::ColorChip, ItemColor::Red);
  // The box's deletion must come before the chip's creation, so that the list tells the changes in
  // the order in which the cell went through them.
  EXPECT_EQ(g.Records(), (std::vector<std::string>{"ACTION Create for item BlockerStatic",
                                                   "ACTION Delete for item BlockerStatic",
                                                   "ACTION Create for item ColorChip"}));
  EXPECT_EQ(c.Get(L::Blocker), nullptr);
  EXPECT_EQ(c.itemColor, ItemColor::Red);
  // The chip's record carries the chip's own colour, not the colour the cell had before.
  EXPECT_EQ(g.ed.undoRedoController.actions.back().itemColor, ItemColor::Red);
}

TEST(EditorLayers, IceKeepsTheChipButClearsABox) {
  Grid g;
  GridCell& chip = g.At(0, 0);
  GridCell& box = g.At(1, 0);
  g.Put(chip, K::ColorChip, ItemColor::Blue);
  g.Put(box, K::BlockerStatic);
  // The same tool gives two results because Ice has Blocker among the layers it clears but not
  // Main, where the chip sits.
  g.Put(chip, K::Ice);
  g.Put(box, K::Ice);
  EXPECT_NE(chip.GetItem(K::ColorChip), nullptr);
  EXPECT_NE(chip.GetItem(K::Ice), nullptr);
  EXPECT_EQ(box.GetItem(K::BlockerStatic), nullptr);
}

TEST(EditorLayers, BonusToolsDeleteCountedBonusesOnly) {
  Grid g;
  GridCell& a = g.At(0, 0);
  GridCell& b = g.At(1, 0);
  g.Put(a, K::LineVertical);
  g.Put(b, K::Bomb);
  // The tool and the item differ here, yet the line goes, because both count as ordinary bonuses.
  // The two calls on the other cell use tools that do not take a Bomb and must leave it in place.
  g.ed.DeleteItem(a, K::Bomb, true);
  EXPECT_EQ(a.Get(L::Main), nullptr);
  g.ed.DeleteItem(b, K::BigBomb, true);
  EXPECT_NE(b.GetItem(K::Bomb), nullptr);
  g.ed.DeleteItem(b, K::ColorChip, true);
  EXPECT_NE(b.GetItem(K::Bomb), nullptr);
}

TEST(EditorLayers, ChipToolDeletionLeavesASnail) {
  Grid g;
  GridCell& c = g.At(2, 2);
  g.Put(c, K::Snail);
  ASSERT_NE(c.GetItem(K::Snail), nullptr);
  // The snail's layer is in the chip's list of layers to clear, yet a deletion with the chip tool
  // spares the snail. Being on a listed layer is therefore not enough: the tool must also accept
  // the item.
  g.ed.DeleteItem(c, K::ColorChip, true);
  EXPECT_NE(c.GetItem(K::Snail), nullptr);
  g.ed.DeleteItem(c, K::Snail, true);
  EXPECT_EQ(c.GetItem(K::Snail), nullptr);
}

TEST(EditorLayers, PolaroidClearsAllButPlaidAndCarpet) {
  Grid g;
  GridCell& c = g.At(3, 3);
  // These kinds can share a cell: Chain does not clear Main, and Cloud does not clear Chain. So
  // the polaroid finds items on many layers at once and the test does not pass on an empty cell.
  for (K k : {K::Carpet, K::Genarator, K::ArtefactOut, K::ColorChip, K::Chain, K::Cloud}) g.Put(c, k);
  auto plaid = g.ed.AddItem(c, K::Plaid, ItemColor::Red);
  c.AddItem(plaid, true, false);
  g.Put(c, K::Polaroid);
  std::vector<K> left;
  // An entry may be null or hold an item already marked destroyed, so both are skipped. The kinds
  // are gathered in the order in which c.items is walked, and the comparison below relies on that
  // order too.
  for (const auto& [layer, item] : c.items)
    if (item && !item->destroyed) left.push_back(item->gameItem);
  EXPECT_EQ(left, (std::vector<K>{K::Carpet, K::Polaroid, K::Plaid}));
}

TEST(EditorLayers, CarpetAndPlateReplaceEachOtherInACell) {
  Grid g;
  GridCell& c = g.At(0, 2);
  g.Put(c, K::Plate);
  // Both directions are tried, since each kind needs the other in its own list of layers to clear.
  g.Put(c, K::Carpet);
  EXPECT_EQ(c.Get(L::Plate), nullptr);
  EXPECT_NE(c.GetItem(K::Carpet), nullptr);
  g.Put(c, K::Plate);
  EXPECT_EQ(c.Get(L::Carpet), nullptr);
  EXPECT_NE(c.GetItem(K::Plate), nullptr);
}

TEST(EditorLayers, AMultiCellItemIsOneObjectInEveryCellAndGoesWhole) {
  Grid g;
  GridCell& origin = g.At(1, 1);
  g.Put(origin, K::Dish);
  std::vector<GridCell*> cells = g.ed.CellsHolding(origin.GetItem(K::Dish));
  ASSERT_EQ(cells.size(), 4u);
  // The dish covers 2 x 2 cells from its origin. The four cells must hold the same pointer, not
  // copies, so that removing it through one cell can clear the others.
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}})
    EXPECT_EQ(g.At(x, y).GetItem(K::Dish), origin.GetItem(K::Dish));
  ASSERT_EQ(g.ed.undoRedoController.actions.size(), 1u);
  EXPECT_EQ(g.ed.undoRedoController.actions[0].cells.size(), 4u);
  // A chip on one of its cells removes the whole dish in one record.
  g.Put(g.At(2, 2), K::ColorChip, ItemColor::Green);
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) EXPECT_EQ(g.At(x, y).Get(L::MultiCell), nullptr);
  // Three records: the dish created, the dish deleted, the chip created. A deletion recorded per
  // cell would give six.
  ASSERT_EQ(g.ed.undoRedoController.actions.size(), 3u);
  EXPECT_EQ(g.ed.undoRedoController.actions[1].ToString(), "ACTION Delete for item Dish");
  EXPECT_EQ(g.ed.undoRedoController.actions[1].cells.size(), 4u);
  // A footprint leaving the grid or the cells places nothing.
  g.Put(g.At(5, 5), K::IdolBig);
  // The origin lies in the last column and row, so a larger footprint runs off the grid. The
  // origin cell must stay empty too, without a partial item.
  EXPECT_EQ(g.At(5, 5).Get(L::MultiCell), nullptr);
}

TEST(EditorLayers, ItemCellsOfEveryMultiCellKind) {
  Grid g;
  GridCell& o = g.At(4, 3);
  // Returns the number of cells and how many of them are null. Positions off the grid stay in the
  // list as null, so a caller must check for them before using a cell.
  auto count = [&](K k, int lives) {
    auto v = g.ed.GetItemCells(k, o, lives);
    return std::make_pair(v.size(), std::count(v.begin(), v.end(), nullptr));
  };
  // The last argument is the item's lives. It does not change the 2 x 2 of a dish, but it sets the
  // length of a shutter, and a column of three lives takes four cells.
  EXPECT_EQ(count(K::Dish, 5), std::make_pair(size_t{4}, std::ptrdiff_t{0}));
  EXPECT_EQ(count(K::IdolHorizontal, 3), std::make_pair(size_t{2}, std::ptrdiff_t{0}));
  EXPECT_EQ(count(K::IdolVertical, 3), std::make_pair(size_t{2}, std::ptrdiff_t{0}));
  EXPECT_EQ(count(K::Column, 3), std::make_pair(size_t{4}, std::ptrdiff_t{1}));   // rows 3..6, 6 is off
  EXPECT_EQ(count(K::Shutter, 2), std::make_pair(size_t{2}, std::ptrdiff_t{0}));  // a shutter of L covers L
  EXPECT_EQ(count(K::Stone, 3), std::make_pair(size_t{1}, std::ptrdiff_t{0}));
  EXPECT_EQ(count(K::Snail, 1), std::make_pair(size_t{0}, std::ptrdiff_t{0}));    // no snail at the origin
  // x outer, y inner.
  auto dish = g.ed.GetItemCells(K::Dish, g.At(0, 0), 5);
  // For this 2 x 2 item the index is 2 * x + y, so (0, 1) comes second and (1, 0) third.
  EXPECT_EQ(dish[1], &g.At(0, 1));
  EXPECT_EQ(dish[2], &g.At(1, 0));
}

TEST(EditorLayers, EraserAndEmptyCellMakeAndRemoveTheCellObjectWithItsWalls) {
  // Unlike Grid, this editor starts without cell objects, so the EmptyCell tool has to make them.
  // A new cell joins the field part that is current at that moment.
  LevelEditor ed(4);
  GridCell& a = *ed.GetGridCell(1, 1);
  GridCell& b = *ed.GetGridCell(2, 1);
  ed.CreateItem(a, K::EmptyCell, ItemColor::None, true);
  ed.currentFieldPart(1);
  ed.CreateItem(b, K::EmptyCell, ItemColor::None, true);
  EXPECT_EQ(ed.FieldPartOf(a.index), 0);
  EXPECT_EQ(ed.FieldPartOf(b.index), 1);
  // A wall across the parts is refused.
  ed.CreateWall(a, b, 1, true);
  EXPECT_TRUE(ed.walls.empty());
  ed.currentFieldPart(0);
  // Erasing the cell and making it again while part 0 is current moves it to that part, and only
  // then is the wall accepted.
  ed.CreateItem(b, K::Eraser, ItemColor::None, true);
  ed.CreateItem(b, K::EmptyCell, ItemColor::None, true);
  ed.CreateWall(a, b, 0, true);
  // The same two cells in the other order name the same wall, so the list must not grow.
  ed.CreateWall(b, a, 0, true);
  ASSERT_EQ(ed.walls.size(), 1u);
  ed.CreateItem(b, K::ColorChip, ItemColor::Red, true);
  ed.CreateItem(b, K::Eraser, ItemColor::None, true);
  EXPECT_FALSE(b.HasCell());
  EXPECT_EQ(b.Get(L::Main), nullptr);
  // The wall goes with the cell whose neighbour has none.
  EXPECT_EQ(ed.walls.size(), 1u);
  // With this cell gone neither side of the wall has a cell, and the wall is dropped. The eraser's
  // record names EmptyCell, the thing removed, and not the tool.
  ed.CreateItem(a, K::Eraser, ItemColor::None, true);
  EXPECT_TRUE(ed.walls.empty());
  EXPECT_EQ(ed.undoRedoController.actions.back().ToString(), "ACTION Delete for item EmptyCell");
}

TEST(EditorLayers, ColoursAndGoals) {
  Grid g;
  g.ed.SetColorAvailability(ItemColor::Red, true);
  g.ed.SetColorAvailability(ItemColor::Blue, true);
  // Turning on a colour that is already available must not add a second entry or change the order.
  g.ed.SetColorAvailability(ItemColor::Red, true);
  ASSERT_EQ(g.ed.availableColors.size(), 2u);
  EXPECT_EQ(g.ed.availableColors[0], AvailableColor(ItemColor::Red, 100));
  g.Put(g.At(0, 0), K::ColorChip, ItemColor::Red);
  g.Put(g.At(1, 0), K::ColorChip, ItemColor::Blue);
  std::vector<ItemColor> left;
  g.ed.views.colorRemoved = [&](ItemColor c) { left.push_back(c); };
  // Taking a colour away also deletes its chips from the board and reports the colour once. Chips
  // of other colours stay.
  g.ed.SetColorAvailability(ItemColor::Red, false);
  EXPECT_EQ(left, std::vector<ItemColor>{ItemColor::Red});
  EXPECT_EQ(g.At(0, 0).Get(L::Main), nullptr);
  EXPECT_NE(g.At(1, 0).GetItem(K::ColorChip), nullptr);
  // A carpet goal puts a carpet under every polaroid.
  g.Put(g.At(2, 2), K::Polaroid);
  // The index -1 stands for no existing goal, so the goal is added to the empty list.
  g.ed.AddGoal(-1, LevelGoal(K::Carpet, ItemColor::None, 3));
  EXPECT_NE(g.At(2, 2).GetItem(K::Carpet), nullptr);
  EXPECT_EQ(g.ed.levelGoals.goals.size(), 1u);
  // With a single goal, index 5 is out of range and has to be tolerated. Index 0 then leaves the
  // list empty.
  g.ed.RemoveGoal(5);
  g.ed.RemoveGoal(0);
  EXPECT_TRUE(g.ed.levelGoals.goals.empty());
}

}  // namespace
