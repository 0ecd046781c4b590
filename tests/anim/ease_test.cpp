/*
 * Checks the easing functions at both ends, at one point inside and beyond the range, then their
 * reading and writing by name in JSON.
 */
#include <gtest/gtest.h>

#include "engine/anim/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// The InOut kinds are sampled at 0.25 because at 0.5 the symmetric ones would all give 0.5;
// InOutQuad there is 2 * 0.25² = 0.125.
TEST(Ease, EndPointsAndOneInteriorValueOfEach) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f, 0.5f},           {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710678f},   {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.09968184f}, {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::InOutElastic, 0.25f, 0.01196944f},
      {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const auto& c : cases) {
    std::string name(*fields::EnumName(c.ease));
    // The ends are compared exactly, so a tween that finishes lands on its target without rounding
    // error.
    EXPECT_EQ(Evaluate(c.ease, 0), 0.0f) << name;
    EXPECT_EQ(Evaluate(c.ease, 1), 1.0f) << name;
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << name;
    // Outside [0, 1] the progress is clamped.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f) << name;
    // What is clamped is the progress, not the result: the Back and Elastic kinds still leave the
    // range from 0 to 1 in between, as InBack's -0.0877 shows.
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f) << name;
  }
}

struct EaseRecord {
  Ease ease = Ease::Linear;
  template <class V>
  void Fields(V& v) {
    v("ease", ease);
  }
};

TEST(Ease, IsWrittenByNameInData) {
  EaseRecord r;
  json::Parse(R"({"ease": "InOutCubic"})", r);
  EXPECT_EQ(r.ease, Ease::InOutCubic);
  EXPECT_EQ(json::Dump(r), R"({"ease":"InOutCubic"})");
  try {
    json::Parse(R"({"ease": "Wobbly"})", r);
    FAIL();
  } catch (const DataError& e) {
    // The error must carry both the field and the unknown name, so a typo in data can be found.
    EXPECT_NE(std::string(e.what()).find("ease: unknown name 'Wobbly'"), std::string::npos) << e.what();
  }
}

}  // namespace
