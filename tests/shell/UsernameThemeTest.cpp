// A golden player name: its look, and the highlight that runs over its corners.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "shell/UsernameThemeController.h"
#include "ui/UiFixture.h"

namespace {
using engine::Color;

// Runs the golden name controller on a real label from the UI fixture. The highlight is one
// number, gradientValue, which grows with time while the theme is golden and which ApplyGradient
// turns into the four corner colours. With a black main colour and a white highlight, a corner's
// brightness reads directly as a grey from 0 to 1. The tests cover the switch of looks, the corner
// colours at chosen values, and the run over many frames.
class UsernameThemeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so this one has to stop by
    // itself before it uses the canvas.
    if (HasFatalFailure()) return;
    engine::Canvas* canvas = MakeCanvas();
    text = MakeRect(canvas, "Name", {0, 0}, {300, 60})->gameObject()->AddComponent<engine::Text>();
    text->text = "Player";
    theme = text->gameObject()->AddComponent<UsernameThemeController>();
    theme->userName = text;
    theme->defaultMaterial = "Default";
    theme->goldenNameMaterial = "GoldenName";
    theme->mainColor = {0, 0, 0, 1};
    theme->highlightColor = {1, 1, 1, 1};
  }
  engine::Text* text = nullptr;
  UsernameThemeController* theme = nullptr;
};

void ExpectGrey(Color c, float v, const char* corner, float at) {
  EXPECT_NEAR(c.r, v, 1e-4f) << corner << " at " << at;
  EXPECT_NEAR(c.b, v, 1e-4f) << corner << " at " << at;
}
}  // namespace

TEST_F(UsernameThemeTest, TheGoldenLookSwitchesTheMaterialAndTheGradientAndBack) {
  theme->SetTheme(true);
  EXPECT_TRUE(theme->goldenName);
  EXPECT_EQ(text->material, "GoldenName");
  EXPECT_TRUE(text->enableVertexGradient);
  theme->SetTheme(false);
  EXPECT_EQ(text->material, "Default");
  EXPECT_FALSE(text->enableVertexGradient);
  // Not golden: the highlight does not run.
  Step(30);
  EXPECT_EQ(theme->gradientValue, 0);
}

TEST_F(UsernameThemeTest, EachCornerLightsAtItsValueAndFadesWithinOneOfIt) {
  struct Case {
    float value, topLeft, topRight, bottomLeft, bottomRight;
  };
  theme->SetTheme(true);
  // The peaks are bottom-left at 1, top-left at 2, top-right at 3 and bottom-right at 4, each
  // fading to nothing one unit away. At 3.75 the top-right is 0.75 past its peak and shows 0.25,
  // while the bottom-right is 0.25 short of its own and shows 0.75.
  for (Case c : {Case{2, 1, 0, 0, 0}, Case{2.5f, 0.5f, 0.5f, 0, 0}, Case{1, 0, 0, 1, 0}, Case{4, 0, 0, 0, 1},
                 Case{0, 0, 0, 0, 0}, Case{3.75f, 0, 0.25f, 0, 0.75f}}) {
    theme->gradientValue = c.value;
    theme->ApplyGradient();
    ExpectGrey(text->gradientTopLeft, c.topLeft, "top-left", c.value);
    ExpectGrey(text->gradientTopRight, c.topRight, "top-right", c.value);
    ExpectGrey(text->gradientBottomLeft, c.bottomLeft, "bottom-left", c.value);
    ExpectGrey(text->gradientBottomRight, c.bottomRight, "bottom-right", c.value);
  }
}

TEST_F(UsernameThemeTest, TheHighlightRunsAtItsSpeedAndStartsAgainAtFive) {
  theme->speed = 2;
  theme->SetTheme(true);
  Step(60);  // one second at speed 2
  EXPECT_NEAR(theme->gradientValue, 2, 0.05f);
  // Taking the value actually reached, not a round 2, keeps the frame tolerance above out of the
  // colour check.
  ExpectGrey(text->gradientTopLeft, 1 - std::fabs(theme->gradientValue - 2), "top-left", theme->gradientValue);
  float last = theme->gradientValue;
  bool wrapped = false;
  // From 2 to 5 at speed 2 takes 1.5 seconds, or 90 frames, so 120 leave room for the restart.
  for (int i = 0; i < 120 && !wrapped; ++i) {
    Step();
    wrapped = theme->gradientValue < last;
    if (!wrapped) {
      // The value may pass 5 by at most one frame's advance, 2/60, before it restarts.
      EXPECT_LT(theme->gradientValue, 5.0f + 2.0f / 60 + 1e-4f);
    }
    last = theme->gradientValue;
  }
  EXPECT_TRUE(wrapped) << "the highlight never started again";
  // The restart sets exactly 0 and does not carry over what went beyond 5.
  EXPECT_EQ(theme->gradientValue, 0);
}
