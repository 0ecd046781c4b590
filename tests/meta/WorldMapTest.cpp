// The world map's cards (layout, locks, the current location's slider and its floor) and its
// scroller: centring, clamp, snap rounding, drag, wheel and inertia.
#include <gtest/gtest.h>

#include <climits>

#include "meta/WorldMapRules.h"
#include "rules/BuildingsUtil.h"

namespace {

UserData PlayerIn(int metaLevel, int b1 = 0, int b2 = 0, int b3 = 0, int b4 = 0, int b5 = 0) {
  UserData p;
  p.MetaLevel = metaLevel;
  BuildingsUtil::SetBuildingsData(p, b1, b2, b3, b4, b5);
  return p;
}

TEST(WorldMapCards, FiveLocationsMakeSixCardsAndTheCurrentOneShowsItsProgress) {
  EXPECT_EQ(WorldMapCardCount(5), 6);
  const UserData me = PlayerIn(3, 1, 0, 0, 0, 0);
  struct Expect {
    bool header, comingSoon, locked, lockIcon, complete, viewButton, gold, slider;
  } expect[] = {
      {true, false, false, false, true, true, true, false},    // 1: done, can be viewed
      {true, false, false, false, true, true, true, false},    // 2
      {true, false, false, false, false, false, true, true},   // 3: current
      {true, false, true, true, false, false, false, false},   // 4: locked
      {true, false, true, true, false, false, false, false},   // 5
      {false, true, true, false, false, false, false, false},  // coming soon: no header, no lock
  };
  for (int level = 1; level <= 6; ++level) {
    const WorldMapCard c = GetWorldMapCard(level, 5, me);
    const Expect& e = expect[level - 1];
    EXPECT_EQ(c.header, e.header) << level;
    EXPECT_EQ(c.comingSoon, e.comingSoon) << level;
    EXPECT_EQ(c.locked, e.locked) << level;
    EXPECT_EQ(c.overlay, e.locked) << level;
    EXPECT_EQ(c.lockIcon, e.lockIcon) << level;
    EXPECT_EQ(c.complete, e.complete) << level;
    EXPECT_EQ(c.viewButton, e.viewButton) << level;
    EXPECT_EQ(c.goldFrame, e.gold) << level;
    EXPECT_EQ(c.slider, e.slider) << level;
  }
  const WorldMapCard current = GetWorldMapCard(3, 5, me);
  EXPECT_EQ(current.sliderText, "1/15");
  EXPECT_FLOAT_EQ(current.sliderValue, 0.32f);  // not 0.067
}

TEST(WorldMapCards, SliderFloorAndTotals) {
  struct Case {
    int sum, total;
    float value;
  } cases[] = {{0, 8, 0}, {1, 8, 0.32f}, {2, 8, 0.32f}, {3, 8, 0.375f}, {8, 8, 1}, {4, 15, 0.32f}, {5, 15, 1 / 3.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(WorldMapSliderValue(c.sum, c.total), c.value) << c.sum << "/" << c.total;
  EXPECT_EQ(GetWorldMapCard(1, 3, PlayerIn(1, 2, 2, 1, 0)).sliderText, "5/8");
  // An attacked building still counts what was built: never a negative figure.
  const WorldMapCard attacked = GetWorldMapCard(2, 3, PlayerIn(2, -2, 1, 0, 0, 0));
  EXPECT_EQ(attacked.sliderText, "3/15");
  EXPECT_FLOAT_EQ(attacked.sliderValue, 0.32f);
  const WorldMapCard extreme = GetWorldMapCard(2, 3, PlayerIn(2, INT_MIN, INT_MAX, INT_MAX, 0, 0));
  EXPECT_EQ(extreme.sliderText, std::to_string(INT_MAX) + "/15");
}

TEST(WorldMapCards, ViewedLocationHasEveryBuildingAtItsMaximum) {
  UserData me = PlayerIn(3, 1, 0, 0, 0, 0);
  me.Id = 7;
  me.UserName = "Me";
  const UserDataPreview one = WorldMapLocationPreview(me, 1);
  EXPECT_EQ(one.Id, 7);
  EXPECT_EQ(one.MetaLevel, 1);
  EXPECT_EQ(BuildingsUtil::GetBuildingsData(*one.Buildings).data, (std::array<int, 5>{2, 2, 2, 2, 0}));
  const UserDataPreview two = WorldMapLocationPreview(me, 2);
  EXPECT_EQ(BuildingsUtil::GetBuildingsData(*two.Buildings).data, (std::array<int, 5>{3, 3, 3, 3, 3}));
}

class WorldMapScrollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.w = 1080;
    s.c = 400;
    s.W = 400 * 6;  // five locations and the coming-soon card
  }
  WorldMapScroller s;
};

TEST_F(WorldMapScrollerTest, CentresClampsAndSnapsHalvesToEven) {
  EXPECT_FLOAT_EQ(s.CentreOf(1), 340);   // 200 + 540 - 400
  EXPECT_FLOAT_EQ(s.CentreOf(3), -460);
  s.Initiate(3);
  EXPECT_FLOAT_EQ(s.x, -460);
  // Clamp: the last card centred at the lower end, the first at the upper end.
  EXPECT_FLOAT_EQ(s.Clamp(1000), 340);
  EXPECT_FLOAT_EQ(s.Clamp(340), 340);
  EXPECT_FLOAT_EQ(s.Clamp(-1660), -1660);
  EXPECT_FLOAT_EQ(s.Clamp(-1661), -1660);
  EXPECT_FLOAT_EQ(s.Clamp(-5000), s.CentreOf(6));
  // Nearest card, with exact halves going to the even location.
  struct Case {
    float x;
    int level;
  } cases[] = {{340, 1}, {141, 1}, {140, 2}, {139, 2}, {-460, 3}, {-660, 4}, {-260, 2}, {-1060, 4}, {-1059, 4}};
  for (const Case& c : cases) {
    s.x = c.x;
    EXPECT_EQ(s.NearestLevel(), c.level) << c.x;
  }
}

TEST_F(WorldMapScrollerTest, SnapTakesItsTimeAndRunsAPendingViewOnce) {
  s.x = -300;
  EXPECT_TRUE(s.SetViewOnItem(1));
  EXPECT_FALSE(s.SetViewOnItem(2));  // refused while a snap runs
  EXPECT_FALSE(s.Update(0.075f));
  EXPECT_FLOAT_EQ(s.x, -300 + (340 + 300) * 0.5f);
  EXPECT_TRUE(s.Update(0.075f));  // t reaches 1: the view runs
  EXPECT_FLOAT_EQ(s.x, 340);
  EXPECT_FALSE(s.Snapping());
  EXPECT_FALSE(s.Update(1));  // once
  // A press stops a snap where it is.
  s.CorrectPosition(3);
  s.Update(0.05f);
  const float at = s.x;
  s.Press(500);
  EXPECT_FALSE(s.Snapping());
  s.Update(1);
  EXPECT_FLOAT_EQ(s.x, at);
}

TEST_F(WorldMapScrollerTest, DragFollowsThePointerThenCoastsAndSnaps) {
  s.Initiate(2);  // -60
  s.Press(500);
  s.Drag(470, -30);
  EXPECT_TRUE(s.inDrag);
  EXPECT_FLOAT_EQ(s.x, -90);
  EXPECT_FLOAT_EQ(s.currentScrollSpeed, -10);  // at most maxScrollSpeed a frame
  EXPECT_FALSE(s.Update(0.02f));
  EXPECT_FLOAT_EQ(s.x, -90);  // nothing moves it while dragged
  s.EndDrag();
  // Coasting: the speed falls by 100 a second and moves the content.
  s.Update(0.05f);
  EXPECT_FLOAT_EQ(s.currentScrollSpeed, -5);
  EXPECT_FLOAT_EQ(s.x, -90 - 5 * 0.05f);
  // The speed's sign flips: it stops and snaps to the nearest card.
  s.Update(0.06f);
  EXPECT_EQ(s.currentScrollSpeed, 0);
  EXPECT_TRUE(s.Snapping());
  EXPECT_EQ(s.TargetLevel(), 2);
  for (int i = 0; i < 20; ++i) s.Update(0.01f);
  EXPECT_FLOAT_EQ(s.x, -60);
}

TEST_F(WorldMapScrollerTest, WheelMovesAndClamps) {
  s.Initiate(1);
  s.Wheel(-120);
  EXPECT_FLOAT_EQ(s.x, 220);
  s.Wheel(5000);
  EXPECT_FLOAT_EQ(s.x, 340);
  s.scrollSensitivity = 2;
  s.Wheel(-10);
  EXPECT_FLOAT_EQ(s.x, 320);
}

}  // namespace
