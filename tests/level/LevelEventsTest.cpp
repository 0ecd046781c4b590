// The level's event counts: which created and destroyed things count as what.
#include <gtest/gtest.h>

#include <climits>

#include "level/LevelEvents.h"

namespace {

using Counts = LevelEvents::Counts;
using E = EventEntityType;

// The whole map is compared, so a case also fails on an extra key, even one whose count is 0.
TEST(LevelEvents, CreatedAndDestroyedThingsCountByKind) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*count)(Counts&);
    Counts expected;
  };
  const Case cases[] = {
      {"horizontal line", [](Counts& c) { LevelEvents::CountGameItemInit(c, GameItem::LineHorizontal, 1); },
       {{E::RocketInit, 1}, {E::BonusInit, 1}}},
      {"vertical lines", [](Counts& c) { LevelEvents::CountGameItemInit(c, GameItem::LineVertical, 3); },
       {{E::RocketInit, 3}, {E::BonusInit, 3}}},
      {"airplanes", [](Counts& c) { LevelEvents::CountGameItemInit(c, GameItem::Airplane, 2); },
       {{E::AirplaneInit, 2}, {E::BonusInit, 2}}},
      {"bombs and colour bombs",
       [](Counts& c) {
         // None of these six kinds has a count of its own, so each adds 1 to the shared bonus
         // count, giving 6.
         for (GameItem k : {GameItem::SmallBomb, GameItem::Bomb, GameItem::BigBomb, GameItem::MegaBomb,
                            GameItem::Rainbow, GameItem::ColorBomb})
           LevelEvents::CountGameItemInit(c, k, 1);
       },
       {{E::BonusInit, 6}}},
      {"both lines, chips, jelly, obstacles",
       [](Counts& c) {
         // LineBoth adds nothing here, unlike the single lines, which count as both rocket and
         // bonus.
         for (GameItem k : {GameItem::LineBoth, GameItem::ColorChip, GameItem::Jelly, GameItem::Stone})
           LevelEvents::CountGameItemInit(c, k, 1);
       },
       {}},
      {"red and blue chips destroyed",
       [](Counts& c) {
         LevelEvents::CountGameItemKill(c, GameItem::ColorChip, ItemColor::Red, 3);
         LevelEvents::CountGameItemKill(c, GameItem::ColorChip, ItemColor::Blue, 1);
       },
       {{E::ColorChipRed, 3}, {E::ColorChipBlue, 1}}},
      {"other chips, red bonuses, obstacles destroyed",
       [](Counts& c) {
         // A kill needs both the right kind and the right colour: a green chip fails on colour,
         // and a red line fails on kind.
         LevelEvents::CountGameItemKill(c, GameItem::ColorChip, ItemColor::Green, 1);
         LevelEvents::CountGameItemKill(c, GameItem::LineHorizontal, ItemColor::Red, 1);
         LevelEvents::CountGameItemKill(c, GameItem::BlockerDynamic, ItemColor::None, 1);
       },
       {}},
      {"cells reached by a colour bomb", [](Counts& c) { LevelEvents::CountGameItemAffectedByRainbow(c, 5); },
       {{E::GatherByRainbow, 5}}},
  };
  for (const Case& c : cases) {
    // A fresh map for each case keeps one case's counts out of the next.
    Counts counts;
    c.count(counts);
    EXPECT_EQ(counts, c.expected) << c.what;
  }
}

// The count starts one below the limit, so the first kill lands exactly on INT_MAX and the second
// has no room left.
TEST(LevelEvents, CountsStopAtTheLargestInt) {
  Counts counts{{E::ColorChipRed, INT_MAX - 1}};
  LevelEvents::CountGameItemKill(counts, GameItem::ColorChip, ItemColor::Red, 1);
  EXPECT_EQ(counts[E::ColorChipRed], INT_MAX);
  // A plain int sum would overflow here, which is undefined behaviour in C++, so the addition must
  // be limited before it is stored.
  LevelEvents::CountGameItemKill(counts, GameItem::ColorChip, ItemColor::Red, INT_MAX);
  EXPECT_EQ(counts[E::ColorChipRed], INT_MAX);
}

}  // namespace
