// Generators: weighted colours, custom sequences, and levels without colours.
#include <gtest/gtest.h>

#include "BoardFixtures.h"
#include "field/Generator.h"
#include "field/ItemData.h"

using namespace boardtest;

namespace {
// Keeps the order and any repeated colours, because the generator's handling of both is under
// test.
AvailableColors Colors(std::initializer_list<std::pair<ItemColor, int>> list) {
  AvailableColors colors;
  for (auto [c, w] : list) colors.colors.emplace_back(c, w);
  return colors;
}
}  // namespace

// Weights become running upper bounds, here Blue 1 and Red 2, and the draw runs from 0 to the sum
// inclusive. Draws 0 and 1 give Blue and only 2 gives Red, so equal weights still favour the first
// colour two to one.
TEST(GeneratorTest, DrawIncludesTheSumSoTheFirstColourGetsOneMore) {
  ScriptedRandom script;
  // Declared after script, so it is destroyed first and never outlives the source it points to.
  ScopedRandom scoped(&script);
  Generator generator(Colors({{ItemColor::Blue, 1}, {ItemColor::Red, 1}}));
  EXPECT_EQ(generator.weightsSum, 2);
  const std::pair<int, ItemColor> draws[] = {{0, ItemColor::Blue}, {1, ItemColor::Blue}, {2, ItemColor::Red}};
  for (auto [r, expected] : draws) {
    script.Int(static_cast<uint64_t>(r));  // RangeInclusive(0, 2) draws below 3
    auto item = generator.CreateRandomItem(nullptr);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->gameItem, GameItem::ColorChip);
    EXPECT_EQ(item->itemColor, expected) << r;
    EXPECT_EQ(item->lives, 1);
    EXPECT_EQ(item->groupId, -1);
  }
}

// The running sum goes 2, 5, 9. The second Blue overwrites the bound of the first entry instead of
// adding a third, which gives Blue 9 and Red 5 in that order.
TEST(GeneratorTest, ColourListedTwiceKeepsItsPlaceAndTakesTheLaterBound) {
  Generator generator(Colors({{ItemColor::Blue, 2}, {ItemColor::Red, 3}, {ItemColor::Blue, 4}}));
  ASSERT_EQ(generator.availableColors.size(), 2u);
  EXPECT_EQ(generator.availableColors[0], std::make_pair(ItemColor::Blue, 9));
  EXPECT_EQ(generator.availableColors[1], std::make_pair(ItemColor::Red, 5));
  EXPECT_EQ(generator.weightsSum, 9);
}

TEST(GeneratorTest, WeightsShapeTheDistribution) {
  engine::Random::Seed(7);
  Generator generator(Colors({{ItemColor::Green, 300}, {ItemColor::Yellow, 100}}));
  int green = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) green += generator.CreateRandomItem(nullptr)->itemColor == ItemColor::Green;
  // The expected share is 301 / 401, about 0.751, because of the extra draw for the first colour.
  // The fixed seed makes the run repeatable, and 0.02 is several times the spread expected from
  // 20000 draws.
  EXPECT_NEAR(green / double(n), 0.75, 0.02);
}

TEST(GeneratorTest, WithoutColoursNothingIsMade) {
  Generator plain{AvailableColors{}};
  EXPECT_EQ(plain.CreateItem(nullptr), nullptr);
  Generator custom(AvailableColors{}, "0/loop:true/Genarator");
  // Turns the custom sequence on, so this covers its "Genarator" entry, which needs a colour to
  // draw and gives null without one.
  custom.fieldGenerated = true;
  EXPECT_EQ(custom.CreateItem(nullptr), nullptr);
}

TEST(GeneratorTest, CustomSequences) {
  auto colors = Colors({{ItemColor::Blue, 100}, {ItemColor::Green, 100}});
  // Draws n items in a row and so moves the generator's sequence on. It reads each item directly,
  // so it suits only generators that never return null.
  auto kinds = [](Generator& g, int n) {
    std::vector<std::pair<GameItem, ItemColor>> out;
    for (int i = 0; i < n; ++i) {
      auto item = g.CreateItem(nullptr);
      out.emplace_back(item->gameItem, item->itemColor);
    }
    return out;
  };
  const auto red = std::make_pair(GameItem::ColorChip, ItemColor::Red);
  const auto bomb = std::make_pair(GameItem::Bomb, ItemColor::None);

  Generator once(colors, "3/loop:false/Red,Bomb");
  EXPECT_TRUE(once.customGenerator);
  // The leading number is stored as index and does not shift the sequence: the first item made
  // below is still Red.
  EXPECT_EQ(once.index, 3);
  // Before the field is built even a custom generator gives random chips of the level's colours.
  auto before = once.CreateItem(nullptr);
  EXPECT_EQ(before->gameItem, GameItem::ColorChip);
  EXPECT_NE(before->itemColor, ItemColor::Red);
  once.fieldGenerated = true;
  // Red comes first although one item was already made, so chips drawn before fieldGenerated do
  // not use up the sequence. Without looping, the last entry repeats once the end is reached.
  EXPECT_EQ(kinds(once, 4), (std::vector{red, bomb, bomb, bomb}));

  Generator looped(colors, "0/loop:true/Red,Bomb");
  looped.fieldGenerated = true;
  EXPECT_EQ(kinds(looped, 4), (std::vector{red, bomb, red, bomb}));

  // Unknown names are skipped; "Genarator" draws a weighted chip at its turn.
  Generator mixed(colors, "1/loop:true/Genarator,Dragon,Coin");
  mixed.fieldGenerated = true;
  // Dragon is dropped when the list is read, not when its turn comes, so Coin follows directly
  // after the random chip.
  ASSERT_EQ(mixed.itemsList.size(), 2u);
  auto first = mixed.CreateItem(nullptr);
  EXPECT_EQ(first->gameItem, GameItem::ColorChip);
  EXPECT_TRUE(first->itemColor == ItemColor::Blue || first->itemColor == ItemColor::Green);
  EXPECT_EQ(mixed.CreateItem(nullptr)->gameItem, GameItem::Coin);

  // A sequence with nothing playable generates random chips instead of reading past its end.
  Generator empty(colors, "1/loop:false/Dragon");
  empty.fieldGenerated = true;
  EXPECT_EQ(empty.CreateItem(nullptr)->gameItem, GameItem::ColorChip);
}
