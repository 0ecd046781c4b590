// The endless pack's countdown at the ends of its end time: an end a century away (or at
// INT64_MAX) still counts down in days, and one far past shows no time left.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "meta/PlayScreenStartPacks.h"
#include "rules/TimeUtil.h"
#include "tests/meta/MetaFixture.h"

namespace {

class StartPacksAttackTest : public MetaSceneFixture {};

TEST_F(StartPacksAttackTest, TheEndlessCountdownHoldsFarEndTimes) {
  engine::GameObject* g = engine::GameObject::Create("Countdown");
  auto* text = g->AddComponent<engine::Text>();
  auto* timer = g->AddComponent<EndlessStartBoosterTimer>();
  timer->timerText = text;
  const int64_t now = TimeUtil::TimeNow(Me());
  const int64_t century = int64_t{100} * 365 * 86400 * 1000;
  struct Case {
    int64_t end;
    bool timeLeft;
  } cases[] = {{std::numeric_limits<int64_t>::max(), true}, {now + century, true},     {now + 1000, true},
               {now, false},                               {now - century, false},    {std::numeric_limits<int64_t>::min(), false}};
  for (const Case& c : cases) {
    timer->SetEndTime(c.end);
    Step();
    EXPECT_EQ(text->text != "00:00", c.timeLeft) << c.end << ": " << text->text;
  }
}

}  // namespace
