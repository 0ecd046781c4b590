// The rewards hint with the shipped icon templates: its cells for 4, 5 and 6 rewards, its
// lines, and panels mirrored at the screen's edges whose icons still read normally; the reward
// icon's amount texts and its show and hide animation; the taken-reward pop-up.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/RewardsHint.h"
#include "liveops/RewardsResources.h"
#include "liveops/TakenRewardAnimation.h"
#include "shell/ChestRewardItem.h"
#include "shell/Screens.h"
#include "tests/meta/MetaFixture.h"

namespace {

// Builds hints, reward icons and taken-reward pop-ups in the loaded meta scene and checks what
// they create as child objects over simulated time. MakeHint assembles a panel by hand, Rewards
// supplies its content, and Cells reads the resulting cells back as a string. New objects go under
// the Screens object, so LoadMeta must come first in every test. The last test uses the chest hint
// that the scene already contains.
class RewardsHintTest : public MetaSceneFixture {
 public:
  void LoadMeta() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
    StepSeconds(0.2f);
  }
  // A hint whose content opens up and to the left of `at` on the 1080 x 1920 screen.
  RewardsHintPanel* MakeHint(engine::Vector3 at) {
    engine::GameObject* g = engine::GameObject::Create("Hint", Screens::Instance()->transform());
    g->AddComponent<engine::RectTransform>();
    g->transform()->SetPosition(at);
    auto* hint = g->AddComponent<RewardsHintPanel>();
    hint->animator = g->AddComponent<engine::Animator>();
    hint->plusTemplate = "Rewards/HintPlus";
    engine::GameObject* content = engine::GameObject::Create("Content", g->transform());
    auto* r = content->AddComponent<engine::RectTransform>();
    // With the pivot in its lower left corner, the content covers 620 to 20 units left of the hint
    // and 20 to 220 above it. That is why a hint near the left or top edge has to mirror.
    r->SetPivot({0, 0});
    r->SetSizeDelta({600, 200});
    r->SetAnchoredPosition({-620, 20});
    hint->rewardsContainer = content->AddComponent<engine::GridLayoutGroup>();
    Step();
    return hint;
  }
  // Reads the children in order: i for an icon, + for a cell with a text, _ for a blank. The icon
  // is tested first because an icon has a text too and would otherwise pass for a plus.
  static std::string Cells(RewardsHintPanel* hint) {
    std::string out;
    engine::Transform* c = hint->rewardsContainer.Get()->transform();
    // Cells destroyed in this frame are still children until it ends, so a step has to come
    // between Init and this count.
    for (int i = 0; i < c->childCount(); ++i) {
      engine::GameObject* cell = c->GetChild(i)->gameObject();
      if (cell->GetComponent<ChestRewardItem>()) out += "i";
      else out += cell->GetComponentInChildren<engine::Text>(true) ? "+" : "_";
    }
    return out;
  }
  // Gives the first n kinds with amounts 1 to n; n must not exceed the six kinds listed.
  static std::vector<RewardData> Rewards(int n) {
    const RewardType kinds[] = {RewardType::Gold, RewardType::BoosterHammer, RewardType::EndlessLives,
                                RewardType::SpinPoint, RewardType::Star, RewardType::ChestKey};
    std::vector<RewardData> out;
    for (int i = 0; i < n; ++i) out.push_back({kinds[i], i + 1});
    return out;
  }
};

TEST_F(RewardsHintTest, CellsAndLinesFor4To6Rewards) {
  LoadMeta();
  RewardsHintPanel* hint = MakeHint({0, 0, 0});
  struct Case {
    int n;
    const char* cells;
    int lines;
  };
  for (const Case& c : std::vector<Case>{{4, "i+i+i+i", 1}, {5, "i+i+i_i+i", 2}, {6, "i+i+ii+i+i", 2}}) {
    hint->Init(Rewards(c.n), true);
    Step();  // the cells cleared before go at the end of the frame
    EXPECT_EQ(Cells(hint), c.cells) << c.n;
    EXPECT_EQ(hint->rewardsContainer.Get()->constraintCount, c.lines) << c.n;
  }
  // Without clearing, the cells add up.
  hint->Init(Rewards(1), false);
  Step();
  // The ten cells for six rewards stay, and the new icon follows directly, with no plus or blank
  // before it.
  EXPECT_EQ(Cells(hint), "i+i+ii+i+ii");
}

TEST_F(RewardsHintTest, PanelsMirroredAtTheEdgesKeepTheirIconsReadable) {
  LoadMeta();
  struct Case {
    const char* where;
    engine::Vector3 at;
    bool mirroredX, mirroredY;
  };
  // Places on the screens' own rectangle: a fraction across from the left, down from the top.
  auto corners = Screens::Instance()->GetComponent<engine::RectTransform>()->GetWorldCorners();
  auto at = [&](float across, float down) {
    return engine::Vector3{corners[0].x + (corners[2].x - corners[0].x) * across,
                           corners[1].y - (corners[1].y - corners[0].y) * down, 0};
  };
  // On a screen 1080 wide, 0.05 across is 54 units from the left, too few for content reaching 620
  // to the left; 0.8 is 864, which is enough. Likewise 0.01 down leaves about 19 of the 220 units
  // needed above.
  for (const Case& c : std::vector<Case>{{"left edge", at(0.05f, 0.5f), true, false},
                                          {"top edge", at(0.8f, 0.01f), false, true},
                                          {"top left corner", at(0.05f, 0.01f), true, true},
                                          {"middle", at(0.8f, 0.5f), false, false}}) {
    SCOPED_TRACE(c.where);
    RewardsHintPanel* hint = MakeHint(c.at);
    hint->Show();
    Step(2);
    // Mirroring is a negative scale on the panel, which its cells inherit.
    const engine::Vector3 panel = hint->transform()->localScale;
    EXPECT_EQ(panel.x < 0, c.mirroredX);
    EXPECT_EQ(panel.y < 0, c.mirroredY);
    for (int n : {4, 5, 6}) {
      hint->Init(Rewards(n), true);
      Step();
      engine::Transform* cells = hint->rewardsContainer.Get()->transform();
      for (int i = 0; i < cells->childCount(); ++i) {
        engine::Transform* cell = cells->GetChild(i);
        // Plus and blank cells are not held to the rule; the check is for icons.
        if (!cell->gameObject()->GetComponent<ChestRewardItem>()) continue;
        // The product is the sign the icon ends up with on screen: a panel mirrored in x needs a
        // cell of -0.6, so that the two negatives cancel and the icon reads normally.
        EXPECT_GT(panel.x * cell->localScale.x, 0) << n << " cell " << i;
        EXPECT_GT(panel.y * cell->localScale.y, 0) << n << " cell " << i;
        EXPECT_FLOAT_EQ(std::abs(cell->localScale.x), 0.6f);
      }
    }
    // Removes this case's panel before the next one is made.
    engine::Destroy(hint->gameObject());
  }
}

TEST_F(RewardsHintTest, IconTextsAndTheShowAndHideAnimation) {
  LoadMeta();
  auto resources = RewardsResources::Get();
  ASSERT_TRUE(resources);
  // Makes a fresh icon from the type's template for each use, so no text or animation state
  // carries over between cases.
  auto icon = [&](RewardType t) {
    engine::GameObject* g = engine::Instantiate(resources->GetRewardTemplate(t), Screens::Instance()->transform());
    return g->GetComponent<ChestRewardItem>();
  };
  struct Case {
    RewardData reward;
    bool always;
    std::string text;
  };
  // Gold shows its bare number, even for 1, with a space between thousands. A booster shows x and
  // the amount, but nothing for a single one unless alwaysShowAmount is set. MaxLiveEnergy shows
  // MAX whatever its amount, and endless lives read the amount as minutes: 90 is 1h 30m.
  for (const Case& c : std::vector<Case>{{{RewardType::Gold, 1}, false, "1"},
                                          {{RewardType::Gold, 2000}, false, "2 000"},
                                          {{RewardType::BoosterHammer, 1}, false, ""},
                                          {{RewardType::BoosterHammer, 1}, true, "x1"},
                                          {{RewardType::BoosterHammer, 2}, false, "x2"},
                                          {{RewardType::MaxLiveEnergy, 3}, false, "MAX"},
                                          {{RewardType::EndlessLives, 90}, false, "1h 30m"}}) {
    ChestRewardItem* item = icon(c.reward.reward);
    // Set before Init, which produces the text.
    item->alwaysShowAmount = c.always;
    item->Init(c.reward, 1, 1);
    EXPECT_EQ(item->text.Get()->text, c.text) << EnumName(c.reward.reward) << " " << c.reward.rewardAmount;
  }
  // A type missing from a table: the caller gets nothing.
  EXPECT_EQ(resources->GetRewardTemplate(RewardType::None), "");

  // Shown: invisible until its delay, then flies to its place; hidden, it shrinks over twice the time.
  ChestRewardItem* item = icon(RewardType::Gold);
  item->Init(RewardData{RewardType::Gold, 5}, 1.3f, 1.3f);
  engine::GameObject* place = engine::GameObject::Create("Place", Screens::Instance()->transform());
  auto* placeRect = place->AddComponent<engine::RectTransform>();
  placeRect->SetPosition({2, 3, 0});
  EXPECT_FLOAT_EQ(item->canvasGroup.Get()->alpha, 0);
  item->Show(placeRect, 0.5f, "");
  // Still inside the 0.5 s delay, so the flight has not begun.
  StepSeconds(0.45f);
  EXPECT_FALSE(item->Animated());
  // Now 1.65 s after Show: the delay and the flight are both over.
  StepSeconds(1.2f);
  EXPECT_FALSE(item->Animated()) << "arrived and switched off";
  EXPECT_NEAR(item->transform()->position().x, 2, 0.05f) << item->transform()->position().y;
  EXPECT_FLOAT_EQ(item->canvasGroup.Get()->alpha, 1);
  item->Hide(0, "");
  // Hiding is checked at 0.6 s, when it still runs, and at 1.2 s, when it must have finished.
  StepSeconds(0.6f);
  EXPECT_TRUE(item->Hiding());
  EXPECT_TRUE(item->Animated()) << "hiding takes twice as long";
  StepSeconds(0.6f);
  EXPECT_FALSE(item->Animated());
}

TEST_F(RewardsHintTest, TakenRewardsPopInAGridRiseAndGoThenTheAnimationGoes) {
  LoadMeta();
  engine::GameObject* host = engine::GameObject::Create("Step", Screens::Instance()->transform());
  host->AddComponent<engine::RectTransform>();
  auto* taken = host->AddComponent<TakenRewardAnimation>();
  std::vector<RewardData> five = {{RewardType::Gold, 100}, {RewardType::BoosterHand, 1}, {RewardType::Star, 2},
                                  {RewardType::SpinPoint, 1}, {RewardType::ChestKey, 1}};
  taken->ShowRewards(five, host->transform(), host->transform()->position(), {});
  // No step is needed: the icons exist as soon as ShowRewards returns. The fatal check protects
  // the GetChild calls that follow.
  ASSERT_EQ(host->transform()->childCount(), 5);
  std::vector<engine::RectTransform*> icons;
  for (int i = 0; i < 5; ++i) icons.push_back(host->transform()->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>());
  const engine::Vector2 o = icons[0]->anchoredPosition();
  // Icon 2 is two columns from icon 0, and icon 3 opens the second row. Measuring from icon 0
  // keeps the check independent of where the grid is placed.
  EXPECT_FLOAT_EQ(icons[2]->anchoredPosition().x - o.x, 160) << "three a row, 80 apart";
  EXPECT_FLOAT_EQ(icons[3]->anchoredPosition().y - o.y, -70) << "the next row 70 lower";
  EXPECT_NEAR(icons[4]->transform()->localScale.x, 0, 1e-4);
  EXPECT_FALSE(icons[0]->gameObject()->GetComponent<ChestRewardItem>()) << "the view stays, its behaviour goes";
  StepSeconds(0.4f);
  EXPECT_NEAR(icons[4]->localScale.x, 0, 1e-4) << "icon 4 starts after 0.4 s";
  StepSeconds(0.1f);
  EXPECT_GT(icons[4]->localScale.x, 0);
  // Brings the total to 1.4 s, just before the end at 1.45 s; the next 0.1 s passes it. Larger
  // steps would miss the moment when the animation must still exist.
  StepSeconds(0.9f);
  EXPECT_TRUE(host->GetComponent<TakenRewardAnimation>()) << "the last icon is still fading at 1.4 s";
  StepSeconds(0.1f);
  EXPECT_EQ(host->transform()->childCount(), 0);
  // The component removes itself, so the taken pointer must not be used from here on; the host
  // object stays.
  EXPECT_FALSE(host->GetComponent<TakenRewardAnimation>()) << "gone once the last icon went (1.45 s)";
}

}  // namespace

namespace {

// The location's chest on the main meta: its hint lists the configured chest, opens on a tap and
// closes by itself.
TEST_F(RewardsHintTest, TheLocationChestsHintShowsTheConfiguredChestOnATap) {
  LoadMeta();
  const std::string chest = "Meta UI/Screens/MainMeta/Progress/LocationChest";
  engine::GameObject* hintObject = engine::GameObject::Find(chest + "/Hint");
  ASSERT_TRUE(hintObject);
  auto* hint = hintObject->GetComponent<RewardsHintPanel>();
  // The hint object itself is found active or not by its path, while opening and closing switch
  // its first child.
  engine::GameObject* content = hint->transform()->GetChild(0)->gameObject();
  EXPECT_FALSE(content->activeSelf()) << "hidden until tapped";
  // The cells are already there while the content is inactive, so the hint is filled before the
  // first tap.
  EXPECT_EQ(Cells(hint), "i+i+i") << "gold, spins and random boosters of the location's chest";
  engine::GameObject::Find(chest + "/Button")->GetComponent<RewardsInfoPanelShowButton>()->OnClick();
  Step(2);
  EXPECT_TRUE(content->activeSelf());
  // Together with the two frames above this passes the 2.5 s, with no second tap.
  StepSeconds(2.6f);
  EXPECT_FALSE(content->activeSelf()) << "closed after 2.5 s";
}

}  // namespace
