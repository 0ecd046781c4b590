// The rules of a visit: the steal pool and its first-dig draw, the coins of a steal, the tap
// gates, another target, the other player's buttons, the result text with a name that holds
// markup, and the building an attack pointer shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/RichText.h"
#include "meta/VisitRules.h"
#include "rules/BuildingsUtil.h"
#include "rules/UserDataUtil.h"
#include "localserver/VisitBots.h"

namespace {

TEST(VisitRules, FirstDigOfAnInstallationTakesSixtyThenDrawsWithoutReplacement) {
  std::vector<int> pool = VisitBots::StealingPool();
  EXPECT_EQ(pool, (std::vector<int>{60, 20, 20, 0}));
  // Whatever the random index, the first dig ever takes entry 0.
  EXPECT_EQ(DrawStealPercent(pool, false, 3), 60);
  EXPECT_EQ(pool, (std::vector<int>{20, 20, 0}));
  // Later digs take the drawn index; an index past the end wraps, a negative one too.
  EXPECT_EQ(DrawStealPercent(pool, true, 2), 0);
  EXPECT_EQ(DrawStealPercent(pool, true, -1), 20);
  EXPECT_EQ(DrawStealPercent(pool, true, 7), 20);
  EXPECT_TRUE(pool.empty());
  EXPECT_EQ(DrawStealPercent(pool, true, 0), 0);  // an empty pool gives nothing, no crash

  // Every way of three draws from a fresh pool sums to 100, 80 or 40; the server accepts only those.
  std::set<int> sums;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 3; ++b)
      for (int c = 0; c < 2; ++c) {
        std::vector<int> p = VisitBots::StealingPool();
        int sum = DrawStealPercent(p, true, a) + DrawStealPercent(p, true, b) + DrawStealPercent(p, true, c);
        sums.insert(sum);
        EXPECT_TRUE(VisitBots::IsStealPercentSum(sum)) << sum;
      }
  EXPECT_EQ(sums, (std::set<int>{40, 80, 100}));
  for (int bad : {0, 20, 60, 120, -40, 99}) EXPECT_FALSE(VisitBots::IsStealPercentSum(bad)) << bad;
}

TEST(VisitRules, StealSumIsAShareOfTheOwnLocationsBase) {
  struct Case {
    int metaLevel, percent, coins;
  } cases[] = {{1, 60, 240}, {1, 20, 80}, {1, 0, 0}, {1, 100, 400}, {2, 60, 360}, {3, 60, 480}, {3, 20, 160},
               {3, 40, 320}, {2, 33, 198}};
  for (const Case& c : cases) {
    UserData me;
    me.MetaLevel = c.metaLevel;
    EXPECT_EQ(UserDataUtil::GetStealSum(me, c.percent), c.coins) << c.metaLevel << " " << c.percent;
  }
  UserData me;
  me.MetaLevel = 2;
  EXPECT_EQ(VisitBots::AttackReward(me), 300);
  me.MetaLevel = INT_MAX;  // no overflow into a negative sum
  EXPECT_GT(UserDataUtil::GetStealSum(me, 100), 0);
}

TEST(VisitRules, ModeEntryIsRefusedWhileBusyOrInTheSameMode) {
  EXPECT_TRUE(VisitModeEntryAllowed(MetaMode::Default, MetaMode::Attack, {}));
  EXPECT_TRUE(VisitModeEntryAllowed(MetaMode::Stealing, MetaMode::Attack, {}));
  EXPECT_FALSE(VisitModeEntryAllowed(MetaMode::Attack, MetaMode::Attack, {}));
  EXPECT_FALSE(VisitModeEntryAllowed(MetaMode::Stealing, MetaMode::Stealing, {}));
  VisitBusy busy[] = {{true, false, false, false}, {false, true, false, false}, {false, false, true, false},
                      {false, false, false, true}};
  for (const VisitBusy& b : busy) EXPECT_FALSE(VisitModeEntryAllowed(MetaMode::Default, MetaMode::Stealing, b));
}

TEST(VisitRules, TapGates) {
  VisitTap attack;
  attack.mode = MetaMode::Attack;
  EXPECT_TRUE(AttackTapAccepted(attack));
  EXPECT_FALSE(DigTapAccepted(attack));  // a dig needs the steal mode
  VisitTap dig;
  dig.mode = MetaMode::Stealing;
  EXPECT_TRUE(DigTapAccepted(dig));
  EXPECT_FALSE(AttackTapAccepted(dig));

  auto with = [](VisitTap t, auto change) {
    change(t);
    return t;
  };
  // Each refusal on its own.
  EXPECT_FALSE(AttackTapAccepted(with(attack, [](VisitTap& t) { t.interactable = false; })));
  EXPECT_FALSE(DigTapAccepted(with(dig, [](VisitTap& t) { t.interactable = false; })));
  EXPECT_FALSE(DigTapAccepted(with(dig, [](VisitTap& t) { t.alreadyDug = true; })));  // the second tap
  EXPECT_FALSE(DigTapAccepted(with(dig, [](VisitTap& t) { t.overInterface = true; })));
  EXPECT_FALSE(AttackTapAccepted(with(attack, [](VisitTap& t) { t.mode = MetaMode::Preview; })));
}

TEST(VisitRules, ATutorialLetsOnlyItsOwnStepThrough) {
  // Attacks: tutorial 3 at step 1 taking input; digs: tutorial 4 at step 1 taking input.
  struct Case {
    bool active;
    int id, step;
    bool input, attack, dig;
  } cases[] = {
      {false, 0, 0, false, true, true},  // no tutorial
      {true, 3, 1, true, true, false},   {true, 4, 1, true, false, true},
      {true, 3, 0, true, false, false},  {true, 3, 2, true, false, false},   // the steps beside it
      {true, 4, 0, true, false, false},  {true, 4, 2, true, false, false},
      {true, 3, 1, false, false, false}, {true, 4, 1, false, false, false},  // its step not taking input yet
      {true, 1, 1, true, false, false},  {true, 2, 1, true, false, false},   // any other tutorial
      {true, 5, 1, true, false, false},
  };
  for (const Case& c : cases) {
    VisitTap tap;
    tap.tutorialActive = c.active;
    tap.tutorialId = c.id;
    tap.tutorialStep = c.step;
    tap.tutorialAcceptsInput = c.input;
    tap.mode = MetaMode::Attack;
    EXPECT_EQ(AttackTapAccepted(tap), c.attack) << c.id << " step " << c.step << " input " << c.input;
    tap.mode = MetaMode::Stealing;
    EXPECT_EQ(DigTapAccepted(tap), c.dig) << c.id << " step " << c.step << " input " << c.input;
  }
}

TEST(VisitRules, AnotherTargetOnlyBeforeTheFirstActionOfALoadedVisit) {
  struct Case {
    MetaMode mode;
    bool loaded;
    int attacks, digs;
    bool accepted;
  } cases[] = {
      {MetaMode::Stealing, true, 0, 0, true},  {MetaMode::Stealing, true, 0, 1, false},
      {MetaMode::Stealing, false, 0, 0, false}, {MetaMode::Attack, true, 0, 0, true},
      {MetaMode::Attack, true, 1, 0, false},   {MetaMode::Attack, false, 0, 0, false},
      {MetaMode::Preview, true, 0, 0, false},  {MetaMode::Default, true, 0, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChangePlayerAccepted(c.mode, c.loaded, c.attacks, c.digs), c.accepted)
        << static_cast<int>(c.mode) << " " << c.loaded << " " << c.attacks << " " << c.digs;
}

TEST(VisitRules, ButtonsByMode) {
  using B = OtherPlayerButtons;
  EXPECT_EQ(GetOtherPlayerButtons(MetaMode::Preview, 0), (B{false, false, true}));
  EXPECT_EQ(GetOtherPlayerButtons(MetaMode::Default, 5), (B{false, false, true}));
  EXPECT_EQ(GetOtherPlayerButtons(MetaMode::Stealing, 0), (B{true, true, false}));
  EXPECT_EQ(GetOtherPlayerButtons(MetaMode::Attack, 0), (B{false, false, false}));
  EXPECT_EQ(GetOtherPlayerButtons(MetaMode::Attack, 1), (B{true, true, false}));
  EXPECT_EQ(ShovelsShown(0), 3);
  EXPECT_EQ(ShovelsShown(2), 1);
  EXPECT_EQ(ShovelsShown(3), 0);
}

// What a reader sees of a result, and the colour of the span holding `part`.
std::string Seen(const std::string& rich) { return engine::RichText::Strip(rich); }
std::optional<engine::Color> ColourOf(const std::string& rich, const std::string& part) {
  for (const auto& span : engine::RichText::Parse(rich))
    if (span.text.find(part) != std::string::npos) return span.color;
  return std::nullopt;
}

TEST(VisitRules, ResultTextColoursTheAmountAndShowsANameWithMarkupAsWritten) {
  const std::string steal = StealResultText("You stole {0} from {username}!", "Mira", 240);
  EXPECT_EQ(steal, "You stole <color=#FFCF0D>240</color><sprite name=coinIcon> from <color=#00D0FF>Mira</color>!");
  engine::Color yellow;
  engine::RichText::ParseColor("#FFCF0D", yellow);
  EXPECT_EQ(ColourOf(steal, "240"), yellow);
  bool coinIcon = false;
  for (const auto& span : engine::RichText::Parse(steal)) coinIcon |= span.isSprite && span.spriteName == "coinIcon";
  EXPECT_TRUE(coinIcon);

  const std::string attack = AttackResultText("You attacked {0}", "and won {0}", "Rex", 150);
  EXPECT_EQ(Seen(attack), "You attacked Rex\nand won 150");
  engine::Color pink;
  engine::RichText::ParseColor("#f85cfa", pink);
  EXPECT_EQ(ColourOf(attack, "150"), pink);
  // An attack pays coins: its icon is the coin, and amounts group thousands like the counters.
  bool attackCoin = false;
  for (const auto& span : engine::RichText::Parse(attack)) attackCoin |= span.isSprite && span.spriteName == "coinIcon";
  EXPECT_TRUE(attackCoin);
  EXPECT_EQ(Seen(AttackResultText("{0}", "{0}", "Rex", 12500)), "Rex\n12 500");
  EXPECT_EQ(Seen(StealResultText("{0}", "Rex", 3000)), "3 000");

  // Names other players chose: tags show as text, and neither the name's colour nor the rest
  // of the line changes; placeholders inside a name stay as written.
  for (const std::string name : {"<color=#FF0000>Evil</color>", "<b>Bo</b>", "<sprite name=coinIcon>", "</color>x",
                                 "{0} {username}", "<noparse>", "</noparse><b>", "a<<b>>c"}) {
    const std::string text = StealResultText("You stole {0} from {username}!", name, 80);
    EXPECT_EQ(Seen(text), "You stole 80 from " + name + "!") << name;
    for (const auto& span : engine::RichText::Parse(text)) {
      EXPECT_FALSE(span.bold) << name;
      EXPECT_FALSE(span.isSprite && span.spriteName != "coinIcon") << name;
    }
    const std::string a = AttackResultText("You attacked {0}", "and won {0}", name, 80);
    EXPECT_EQ(Seen(a), "You attacked " + name + "\nand won 80") << name;
  }
}

TEST(VisitRules, AttackPointerShowsTheFirstBuildingNotAtItsMaximum) {
  UserData visited;
  visited.MetaLevel = 1;
  BuildingsUtil::SetBuildingsData(visited, 2, 1, 0, 2, 0);
  EXPECT_EQ(GetAttackBuildingIndex(visited), 1);
  BuildingsUtil::SetBuildingsData(visited, 2, 2, 0, 2, 1);  // the fifth is not in location 1
  EXPECT_EQ(GetAttackBuildingIndex(visited), 0);
  visited.MetaLevel = 2;
  BuildingsUtil::SetBuildingsData(visited, 3, -2, 0, 3, 2);
  EXPECT_EQ(GetAttackBuildingIndex(visited), 4);
}

}  // namespace
