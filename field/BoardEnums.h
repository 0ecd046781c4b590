// The board's enumerations: item kinds, chip colours, sides and compass directions, item layers.
// Their numbers are stored in level files and tuning data, so they never change.
#pragma once

#include <optional>
#include <string_view>

#include "engine/io/Fields.h"

// The numbers run without gaps from -1 to 50. Zero is EmptyCell and not None, so a
// zero-initialised GameItem means an empty cell. A new kind takes an unused number and also needs
// an entry in the name table below; without one, Name gives "" for it and Parse does not know its
// text.
enum class GameItem : int {
  None = -1,
  EmptyCell = 0,
  // The name table repeats this spelling, so Parse finds "Genarator" and returns nullopt for
  // "Generator". CustomGenerator has the usual spelling in both places.
  Genarator = 1,  // spelled so in level files
  ColorChip = 2,
  LineHorizontal = 3,
  LineVertical = 4,
  LineBoth = 5,
  SmallBomb = 6,
  Bomb = 7,
  BigBomb = 8,
  MegaBomb = 9,
  Rainbow = 10,
  BlockerStatic = 11,
  BlockerDynamic = 12,
  Chain = 13,
  Plate = 14,
  Ice = 15,
  Ground = 16,
  PortalIn = 17,
  PortalOut = 18,
  Artefact = 19,
  ArtefactOut = 20,
  Stone = 21,
  Flower = 22,
  Wall = 23,
  Prill = 24,
  LogHorizontal = 25,
  LogVertical = 26,
  Dish = 27,
  IdolHorizontal = 28,
  IdolVertical = 29,
  IdolBig = 30,
  Shutter = 31,
  Eraser = 32,
  Flask = 33,
  Jelly = 34,
  Bush = 35,
  ColorBomb = 36,
  Airplane = 37,
  CustomGenerator = 38,
  ColorChipPattern = 39,
  Bulbs = 40,
  Polaroid = 41,
  Column = 42,
  Cloud = 43,
  Coin = 44,
  Snail = 45,
  Carpet = 46,
  Compass = 47,
  BarrelOfHoney = 48,
  Coconut = 49,
  Plaid = 50,
};

// The colours count from 0 to 5 and match their positions in kChipColors: index 2 holds Red, whose
// value is 2. None is -1, so rule it out before using a colour as an index.
enum class ItemColor : int { None = -1, Blue = 0, Green = 1, Red = 2, Violet = 3, Yellow = 4, Orange = 5 };

// The six chip colours in their numeric order.
inline constexpr ItemColor kChipColors[] = {ItemColor::Blue,   ItemColor::Green,  ItemColor::Red,
                                            ItemColor::Violet, ItemColor::Yellow, ItemColor::Orange};

// Clockwise from Up, with 0 kept for None. The real sides are therefore 1 to 4, and a clockwise
// step from Left has to wrap to 1, not 0.
enum class Side : int { None = 0, Up = 1, Right = 2, Down = 3, Left = 4 };

// Has the same numbers as Side but is a type of its own, so going from one to the other takes an
// explicit cast.
enum class CompassArrowDirection : int { None = 0, Up = 1, Right = 2, Down = 3, Left = 4 };

// Many names also occur in GameItem, mostly under other numbers: Plate is 3 here and 14 there,
// Chain is 14 here and 13 there. A cast between the two would pick the wrong member, while going
// through the name works: Name(GameItem::Plate) gives "Plate", which Parse<GameItemLayer> turns
// into 3. Zero is None here, unlike in GameItem.
enum class GameItemLayer : int {
  None = 0,
  CellTop = 1,
  CellBottom = 2,
  Plate = 3,
  Carpet = 4,
  Main = 5,
  Restrictable = 6,
  RestrictableNoFirstSnail = 7,
  Blocker = 8,
  MultiCell = 9,
  Coverable = 10,
  Ground = 11,
  Prill = 12,
  Polaroid = 13,
  Chain = 14,
  Ice = 15,
  Shutter = 16,
  Jelly = 17,
  Cloud = 18,
  Snail = 19,
  Plaid = 20,
};

// BoardEnum searches this table in both directions. The lookups don't depend on the order of the
// entries as long as each value and each name occurs once; with a duplicate, the first match would
// win. Changing a string here changes which text Parse accepts, so files that hold the old name
// would no longer match.
ENGINE_ENUM_NAMES(GameItem, {GameItem::None, "None"}, {GameItem::EmptyCell, "EmptyCell"},
                  {GameItem::Genarator, "Genarator"}, {GameItem::ColorChip, "ColorChip"},
                  {GameItem::LineHorizontal, "LineHorizontal"}, {GameItem::LineVertical, "LineVertical"},
                  {GameItem::LineBoth, "LineBoth"}, {GameItem::SmallBomb, "SmallBomb"}, {GameItem::Bomb, "Bomb"},
                  {GameItem::BigBomb, "BigBomb"}, {GameItem::MegaBomb, "MegaBomb"}, {GameItem::Rainbow, "Rainbow"},
                  {GameItem::BlockerStatic, "BlockerStatic"}, {GameItem::BlockerDynamic, "BlockerDynamic"},
                  {GameItem::Chain, "Chain"}, {GameItem::Plate, "Plate"}, {GameItem::Ice, "Ice"},
                  {GameItem::Ground, "Ground"}, {GameItem::PortalIn, "PortalIn"}, {GameItem::PortalOut, "PortalOut"},
                  {GameItem::Artefact, "Artefact"}, {GameItem::ArtefactOut, "ArtefactOut"}, {GameItem::Stone, "Stone"},
                  {GameItem::Flower, "Flower"}, {GameItem::Wall, "Wall"}, {GameItem::Prill, "Prill"},
                  {GameItem::LogHorizontal, "LogHorizontal"}, {GameItem::LogVertical, "LogVertical"},
                  {GameItem::Dish, "Dish"}, {GameItem::IdolHorizontal, "IdolHorizontal"},
                  {GameItem::IdolVertical, "IdolVertical"}, {GameItem::IdolBig, "IdolBig"},
                  {GameItem::Shutter, "Shutter"}, {GameItem::Eraser, "Eraser"}, {GameItem::Flask, "Flask"},
                  {GameItem::Jelly, "Jelly"}, {GameItem::Bush, "Bush"}, {GameItem::ColorBomb, "ColorBomb"},
                  {GameItem::Airplane, "Airplane"}, {GameItem::CustomGenerator, "CustomGenerator"},
                  {GameItem::ColorChipPattern, "ColorChipPattern"}, {GameItem::Bulbs, "Bulbs"},
                  {GameItem::Polaroid, "Polaroid"}, {GameItem::Column, "Column"}, {GameItem::Cloud, "Cloud"},
                  {GameItem::Coin, "Coin"}, {GameItem::Snail, "Snail"}, {GameItem::Carpet, "Carpet"},
                  {GameItem::Compass, "Compass"}, {GameItem::BarrelOfHoney, "BarrelOfHoney"},
                  {GameItem::Coconut, "Coconut"}, {GameItem::Plaid, "Plaid"});

// None has an entry, so Parse<ItemColor>("None") succeeds and yields ItemColor::None.
// ParseChipColor is the stricter reading.
ENGINE_ENUM_NAMES(ItemColor, {ItemColor::None, "None"}, {ItemColor::Blue, "Blue"}, {ItemColor::Green, "Green"},
                  {ItemColor::Red, "Red"}, {ItemColor::Violet, "Violet"}, {ItemColor::Yellow, "Yellow"},
                  {ItemColor::Orange, "Orange"});

// Side and CompassArrowDirection use the same five names, so the text alone does not tell them
// apart; the type given to Parse selects the table.
ENGINE_ENUM_NAMES(Side, {Side::None, "None"}, {Side::Up, "Up"}, {Side::Right, "Right"}, {Side::Down, "Down"},
                  {Side::Left, "Left"});

ENGINE_ENUM_NAMES(CompassArrowDirection, {CompassArrowDirection::None, "None"}, {CompassArrowDirection::Up, "Up"},
                  {CompassArrowDirection::Right, "Right"}, {CompassArrowDirection::Down, "Down"},
                  {CompassArrowDirection::Left, "Left"});

ENGINE_ENUM_NAMES(GameItemLayer, {GameItemLayer::None, "None"}, {GameItemLayer::CellTop, "CellTop"},
                  {GameItemLayer::CellBottom, "CellBottom"}, {GameItemLayer::Plate, "Plate"},
                  {GameItemLayer::Carpet, "Carpet"}, {GameItemLayer::Main, "Main"},
                  {GameItemLayer::Restrictable, "Restrictable"},
                  {GameItemLayer::RestrictableNoFirstSnail, "RestrictableNoFirstSnail"},
                  {GameItemLayer::Blocker, "Blocker"}, {GameItemLayer::MultiCell, "MultiCell"},
                  {GameItemLayer::Coverable, "Coverable"}, {GameItemLayer::Ground, "Ground"},
                  {GameItemLayer::Prill, "Prill"}, {GameItemLayer::Polaroid, "Polaroid"},
                  {GameItemLayer::Chain, "Chain"}, {GameItemLayer::Ice, "Ice"}, {GameItemLayer::Shutter, "Shutter"},
                  {GameItemLayer::Jelly, "Jelly"}, {GameItemLayer::Cloud, "Cloud"}, {GameItemLayer::Snail, "Snail"},
                  {GameItemLayer::Plaid, "Plaid"});

// Member names of the enumerations above, as level files write them.
struct BoardEnum {
  // "" for a value without a name.
  template <class E>
  static constexpr std::string_view Name(E value) {
    // A linear scan, at most 52 comparisons for GameItem. A number cast from data that matches no
    // member, such as 99, falls through to the empty result.
    for (const auto& [v, name] : engine::EnumNames<E>::table)
      if (v == value) return name;
    // This view has a null data pointer, so check for empty before handing it to code that expects
    // a C string.
    return {};
  }
  // E cannot be deduced from the text, so callers name it, as in Parse<Side>("Up").
  template <class E>
  static constexpr std::optional<E> Parse(std::string_view name) {
    // The match is exact: "blue" and " Blue" both fail where "Blue" gives 0.
    for (const auto& [v, n] : engine::EnumNames<E>::table)
      if (n == name) return v;
    // Keeps unknown text apart from the name "None", which is a successful parse.
    return std::nullopt;
  }
};

// A chip colour from its member name; nullopt for "None" and for any other text.
constexpr std::optional<ItemColor> ParseChipColor(std::string_view name) {
  // "Red" gives Red. "None" is found in the table and turned away by the next check, so a result
  // that holds a value is one of the six colours and fits as an index into kChipColors.
  auto c = BoardEnum::Parse<ItemColor>(name);
  if (!c || *c == ItemColor::None) return std::nullopt;
  return c;
}
