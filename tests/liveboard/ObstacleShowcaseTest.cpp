// The showcase level of the single-cell obstacles plays like a content level: sixty moves with
// no soft lock, its obstacles worn down and cleared along the way.
#include <gtest/gtest.h>

#include "harness/autoplay/AutoPlayer.h"
#include "engine/backend/Backend.h"

TEST(ObstacleShowcaseTest, SixtyMovesWithoutASoftLockClearBoxesBushesMushroomsFlasksAndTheBarrel) {
  for (uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    std::string error;
    auto r = AutoPlayer::PlayLevel(engine::BackendKind::Headless, 901, seed, 60, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->end, AutoPlayer::End::Done) << r->reason << "\n" << r->board;
    EXPECT_EQ(r->moves, 60);
    for (GameItem kind : {GameItem::BlockerStatic, GameItem::Bush, GameItem::Flower, GameItem::Flask,
                          GameItem::BarrelOfHoney})
      EXPECT_GT(r->kills[kind], 0) << BoardEnum::Name(kind);
  }
}
