// The snail's track tiles, computed from the path alone.
#include <gtest/gtest.h>

#include "match/views/SnailTrack.h"

using snailtrack::Cell;
using snailtrack::JoinSprite;
using snailtrack::Quarter;
using snailtrack::Tiles;

TEST(SnailTrackTest, StraightStretchEndsAndAnLTurn) {
  // Right three times, then up: the corner (3, 5) is in the nudge table.
  std::vector<Cell> path{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {3, 4}};
  auto tiles = Tiles(path, 0);
  ASSERT_EQ(tiles.size(), 5u);
  EXPECT_EQ(tiles[0].code, "00010000") << "the first tile links right only";
  EXPECT_EQ(tiles[1].code, "00010001");
  EXPECT_FLOAT_EQ(tiles[1].scaleX, 1);
  EXPECT_FLOAT_EQ(tiles[1].scaleY, 0.95f);
  EXPECT_FLOAT_EQ(tiles[1].offsetX, 0);
  EXPECT_FLOAT_EQ(tiles[1].offsetY, 0);
  // Before the corner the turn shows in the top-right character.
  EXPECT_EQ(tiles[2].code, "00110001");
  // The corner links left and up; "01000001" is moved instead of narrowed.
  EXPECT_EQ(tiles[3].code, "01000001");
  EXPECT_FLOAT_EQ(tiles[3].offsetX, -0.03f);
  EXPECT_FLOAT_EQ(tiles[3].offsetY, 0.03f);
  EXPECT_FLOAT_EQ(tiles[3].scaleX, 1);
  EXPECT_FLOAT_EQ(tiles[3].scaleZ, 0);
  // The last tile has one side link (down) and sees the turn behind it.
  EXPECT_EQ(tiles[4].code, "00000110");
}

TEST(SnailTrackTest, ACornerOutsideTheNudgeTableIsNarrowedBothWays) {
  // Down into the corner (3, 4), then right: the path turns at both of its neighbours.
  std::vector<Cell> path{{2, 3}, {3, 3}, {3, 4}, {4, 4}, {4, 3}};
  auto tiles = Tiles(path, 0);
  EXPECT_EQ(tiles[2].code, "11110000");
  EXPECT_FLOAT_EQ(tiles[2].scaleX, 0.95f);
  EXPECT_FLOAT_EQ(tiles[2].scaleY, 0.95f);
  EXPECT_FLOAT_EQ(tiles[2].scaleZ, 1);
  EXPECT_FLOAT_EQ(tiles[2].offsetX, 0);
  EXPECT_FLOAT_EQ(tiles[2].offsetY, 0);
}

TEST(SnailTrackTest, AUTurnUpRightDownJoinsTheTwoBottomCellsOnce) {
  std::vector<Cell> path{{1, 2}, {1, 1}, {2, 1}, {2, 2}, {2, 3}};
  auto tiles = Tiles(path, 0);
  ASSERT_EQ(tiles[0].joins.size(), 1u);
  EXPECT_EQ(tiles[0].joins[0].first, Quarter::TopRight);
  EXPECT_EQ(tiles[0].joins[0].second, JoinSprite::Up);
  EXPECT_EQ(tiles[3].emptied, (std::vector<Quarter>{Quarter::TopLeft}));
  int joins = 0;
  for (const auto& t : tiles) joins += static_cast<int>(t.joins.size());
  EXPECT_EQ(joins, 1) << "no other window of the path matches";
  // The editor's tiles have no joins.
  auto editor = Tiles(path, 0, false);
  EXPECT_TRUE(editor[0].joins.empty());
  EXPECT_TRUE(editor[3].emptied.empty());
}

TEST(SnailTrackTest, EveryUTurnPutsItsSpriteWhereTheTableSays) {
  struct Case {
    std::vector<Cell> path;
    int sprite, emptied;
    Quarter quarter, emptiedQuarter;
    JoinSprite join;
  };
  const Case cases[] = {
      {{{1, 2}, {1, 1}, {2, 1}, {2, 2}}, 0, 3, Quarter::TopRight, Quarter::TopLeft, JoinSprite::Up},
      {{{2, 2}, {2, 1}, {1, 1}, {1, 2}}, 3, 0, Quarter::TopRight, Quarter::TopLeft, JoinSprite::Up},
      {{{1, 1}, {1, 2}, {2, 2}, {2, 1}}, 3, 0, Quarter::BottomLeft, Quarter::BottomRight, JoinSprite::Down},
      {{{2, 1}, {2, 2}, {1, 2}, {1, 1}}, 0, 3, Quarter::BottomLeft, Quarter::BottomRight, JoinSprite::Down},
      {{{2, 1}, {1, 1}, {1, 2}, {2, 2}}, 0, 3, Quarter::BottomLeft, Quarter::TopLeft, JoinSprite::Left},
      {{{2, 2}, {1, 2}, {1, 1}, {2, 1}}, 3, 0, Quarter::BottomLeft, Quarter::TopLeft, JoinSprite::Left},
      {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}, 0, 3, Quarter::BottomRight, Quarter::TopRight, JoinSprite::Right},
      {{{1, 2}, {2, 2}, {2, 1}, {1, 1}}, 3, 0, Quarter::BottomRight, Quarter::TopRight, JoinSprite::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row with sprite on " << c.sprite);
    auto tiles = Tiles(c.path, 0);
    ASSERT_EQ(tiles[c.sprite].joins.size(), 1u);
    EXPECT_EQ(tiles[c.sprite].joins[0].first, c.quarter);
    EXPECT_EQ(tiles[c.sprite].joins[0].second, c.join);
    EXPECT_EQ(tiles[c.emptied].emptied, (std::vector<Quarter>{c.emptiedQuarter}));
  }
}

TEST(SnailTrackTest, OneCellAndAShortenedPath) {
  auto one = Tiles({{4, 4}}, 0);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].code, "00000000");
  // The end removes the last part: the new last tile loses its link toward it.
  std::vector<Cell> path{{0, 0}, {1, 0}, {2, 0}};
  EXPECT_EQ(Tiles(path, 0)[1].code, "00010001");
  path.pop_back();
  EXPECT_EQ(Tiles(path, 0)[1].code, "00000001");
}
