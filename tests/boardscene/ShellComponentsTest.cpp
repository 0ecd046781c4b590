// The shell's screen-fitting, layout and decoration components, and the tutorial's dog, on the
// manual clock.
#include <algorithm>
#include <cmath>

#include "BoardSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"
#include "level/TutorialPictures.h"
#include "shell/CanvasScaleController.h"
#include "shell/CustomGridLayoutGroup.h"
#include "shell/SkeletonSpriteLook.h"
#include "shell/TabManager.h"
#include "shell/VisualEffects.h"

TEST_F(BoardSceneTest, CanvasMatchesWidthUpToTheLimitAspectAndHeightAbove) {
  CanvasScaleController c;
  EXPECT_EQ(c.MatchFor(1920.0f / 1080.0f), 0);  // 1.7778 is not above 1.78
  EXPECT_EQ(c.MatchFor(1.78f), 0);
  EXPECT_EQ(c.MatchFor(2340.0f / 1080.0f), 1);
  c.inversed = true;
  EXPECT_EQ(c.MatchFor(2340.0f / 1080.0f), 0);
  c.inversed = false;
  c.horizontal = false;
  EXPECT_EQ(c.MatchFor(0.5625f), 1);  // above 0.56
  EXPECT_EQ(c.MatchFor(0.5f), 0);

  engine::GameObject* go = engine::GameObject::Create("Canvas");
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<engine::Canvas>();
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  go->AddComponent<CanvasScaleController>();
  engine::Screen::SetSize(2340, 1080);
  Step(2);
  EXPECT_EQ(scaler->matchWidthOrHeight, 1);
  engine::Screen::SetSize(1920, 1080);
  Step();
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
}

TEST_F(BoardSceneTest, AnIncompleteLastGridRowIsCentredOnItsOwn) {
  engine::GameObject* root = engine::GameObject::Create("Canvas");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>()->UpdateRootRect();
  engine::GameObject* gridGo = engine::GameObject::Create("Grid", root->transform());
  auto* rt = gridGo->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({300, 200});
  auto* grid = gridGo->AddComponent<CustomGridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  std::vector<engine::RectTransform*> kids;
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* c = engine::GameObject::Create("C" + std::to_string(i), gridGo->transform());
    kids.push_back(c->AddComponent<engine::RectTransform>());
  }
  Step(2);
  // Left edges relative to the grid's left: the full row at 0, 100, 200; the last two centred.
  auto left = [&](int i) { return kids[static_cast<size_t>(i)]->anchoredPosition().x - 50; };
  EXPECT_FLOAT_EQ(left(0), 0);
  EXPECT_FLOAT_EQ(left(2), 200);
  EXPECT_FLOAT_EQ(left(3), 50);
  EXPECT_FLOAT_EQ(left(4), 150);
  EXPECT_FLOAT_EQ(kids[3]->anchoredPosition().y, kids[4]->anchoredPosition().y);
  EXPECT_LT(kids[3]->anchoredPosition().y, kids[0]->anchoredPosition().y);
}

TEST_F(BoardSceneTest, TabsShowOneContentAndTheNewsBackground) {
  engine::GameObject* m = engine::GameObject::Create("Tabs");
  auto* manager = m->AddComponent<TabManager>();
  std::vector<engine::GameObject*> contents;
  for (int i = 0; i < 3; ++i) {
    contents.push_back(engine::GameObject::Create("Tab" + std::to_string(i)));
    manager->tabs.push_back(contents.back());
    engine::GameObject* b = engine::GameObject::Create("Button" + std::to_string(i), m->transform());
    auto* button = b->AddComponent<TabButton>();
    button->index = i;
    button->selectedSprite = engine::GameObject::Create("On", b->transform());
  }
  manager->mainBg = engine::GameObject::Create("Main");
  manager->newsBg = engine::GameObject::Create("News");
  manager->GetComponentsInChildren<TabButton>()[2]->OnClick();
  EXPECT_TRUE(contents[2]->activeSelf());
  EXPECT_FALSE(contents[0]->activeSelf());
  EXPECT_TRUE(manager->newsBg->activeSelf());
  EXPECT_FALSE(manager->mainBg->activeSelf());
  EXPECT_TRUE(manager->GetComponentsInChildren<TabButton>(true)[2]->selectedSprite->activeSelf());
  EXPECT_EQ(manager->lastIndex, 2);
}

TEST_F(BoardSceneTest, ClockTicksAndARandomShowPacesItsObjects) {
  engine::GameObject* hand = engine::GameObject::Create("Hand");
  hand->AddComponent<ClockHandRotator>();
  Step(61);  // a little over a second
  EXPECT_NEAR(hand->transform()->localEulerAngles().z, 342, 1e-2);  // one tick of -18 degrees

  engine::GameObject* show = engine::GameObject::Create("Show");
  auto* creator = show->AddComponent<RandomGameObjectsCreator>();
  creator->positions = {{{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}, {{4, 4}, {5, 5}}};
  creator->objects = {"GameItems/Coin"};
  creator->delay = 1;
  Step();
  creator->Show();
  Step(59);
  EXPECT_EQ(show->transform()->childCount(), 0);
  Step(2);
  EXPECT_EQ(show->transform()->childCount(), 1);  // after 1 s
  Step(120);
  EXPECT_EQ(show->transform()->childCount(), 3);  // the third after 3 s, then it stops
  Step(120);
  EXPECT_EQ(show->transform()->childCount(), 3);
}

// The meta's sparkle: enabled, it leaves the shipped pop of stars at its place, which the pop's
// own clip hides after 0.8 s and which is gone at 2 s; a sound named by a clip's event plays.
TEST_F(BoardSceneTest, ASparklesPopIsMadeWhereItAppearsHiddenByItsClipAndGoneAtTwoSeconds) {
  engine::GameObject* sparkle = engine::GameObject::Create("Sparkle");
  sparkle->SetActive(false);
  sparkle->transform()->SetPosition({2, 3, 0});
  auto* maker = sparkle->AddComponent<CreateEffectOnEnable>();
  maker->effect = "Effects/MetaSparklePop";
  sparkle->SetActive(true);
  auto pops = engine::SceneManager::FindObjectsOfType<DisablerFromAnimation>();
  ASSERT_EQ(pops.size(), 1u);
  engine::GameObject* pop = pops[0]->gameObject();
  EXPECT_EQ(pop->transform()->parent(), nullptr);
  EXPECT_NEAR(pop->transform()->position().x, 2, 1e-5f);
  EXPECT_NEAR(pop->transform()->position().y, 3, 1e-5f);
  engine::Ref<engine::GameObject> kept(pop);
  Step(45);
  EXPECT_TRUE(pop->activeSelf());
  Step(6);  // past 0.8 s: the clip's last event
  EXPECT_FALSE(pop->activeSelf());
  Step(75);
  EXPECT_EQ(kept.Get(), nullptr);

  // A sound event on a clip reaches the sound scheduler's player by its name.
  engine::GameObject* chime = engine::GameObject::Create("Chime");
  auto* sound = chime->AddComponent<PlaySoundFromAnimation>();
  EXPECT_TRUE(sound->HandlesAnimationEvent("PlaySound"));
  EXPECT_TRUE(chime->AddComponent<DisablerFromAnimation>()->HandlesAnimationEvent("Disable"));
}

// Two pictures leapfrog along a band: across at 27 units, up at 13, each jumping back to the far
// end once it passes the near one.
TEST_F(BoardSceneTest, SmokeBandsLeapfrogAcrossAndUp) {
  struct Case {
    bool vertical;
    engine::Vector3 start, far;
  };
  for (const Case& c : {Case{false, {-26.75f, 0, 0}, {27, 0, 0}}, Case{true, {0, 12.75f, 0}, {0, -13, 0}}}) {
    engine::GameObject* band = engine::GameObject::Create("Band");
    engine::GameObject* piece = engine::GameObject::Create("Piece");
    piece->transform()->SetParent(band->transform(), false);
    piece->transform()->localPosition = c.start;
    SmokeEffect* smoke = c.vertical ? band->AddComponent<SmokeEffectSteampunk>() : band->AddComponent<SmokeEffect>();
    smoke->smoke_1 = engine::Ref<engine::Transform>(piece->transform());
    smoke->speed = 6;  // 0.1 units a frame
    Step(2);           // 26.95 along: not yet past the end
    engine::Vector3 at = piece->transform()->localPosition;
    EXPECT_NEAR(std::fabs(at.x) + std::fabs(at.y), 26.95f - (c.vertical ? 14 : 0), 1e-3f) << c.vertical;
    Step();
    EXPECT_EQ(piece->transform()->localPosition, c.far) << c.vertical;
    engine::Destroy(band);
  }
}

// The tutorial's text box brings its dog back each time it shows, and the dog's show clip asks
// for its sound.
TEST_F(BoardSceneTest, TheTutorialTextBoxShowsItsDogAfreshEachTime) {
  engine::GameObject* canvas = engine::Instantiate("TutorialCanvas");
  ASSERT_NE(canvas, nullptr);
  auto* fixer = canvas->GetComponentInChildren<TutorialSpineDogFixer>(true);
  ASSERT_NE(fixer, nullptr);
  engine::GameObject* box = fixer->gameObject();
  engine::GameObject* dog = fixer->spineDog.Get();
  ASSERT_NE(dog, nullptr);
  EXPECT_NE(dog->GetComponent<engine::Image>()->sprite, "");
  EXPECT_TRUE(dog->GetComponent<DogUI>()->HandlesAnimationEvent("PlayShowSound"));
  for (int shown = 0; shown < 2; ++shown) {
    box->SetActive(true);
    EXPECT_FALSE(dog->activeSelf()) << "hidden until the frame ends";
    Step();
    EXPECT_TRUE(dog->activeSelf());
    EXPECT_EQ(dog->GetComponent<engine::Animator>()->CurrentStateName(), "Show");
    box->SetActive(false);
  }
  // Its stand-in skeleton idles from the start: the picture bobs about its place, one round per
  // play of the clip, and takes the text box's alpha.
  box->SetActive(true);
  Step();
  auto* skeleton = dog->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->CurrentAnimationName(), "Idle");
  auto* rt = dynamic_cast<engine::RectTransform*>(dog->transform());
  ASSERT_NE(rt, nullptr);
  const float rest = 40;  // the template's anchored y
  float high = rest, low = rest;
  for (int i = 0; i < 84; ++i) {  // the 1.4 s clip
    Step();
    high = std::max(high, rt->anchoredPosition().y);
    low = std::min(low, rt->anchoredPosition().y);
  }
  EXPECT_NEAR(high - rest, 6, 0.2f);
  EXPECT_NEAR(rest - low, 6, 0.2f);
  box->GetComponent<engine::Image>()->color.a = 0.5f;
  Step();
  EXPECT_FLOAT_EQ(skeleton->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(dog->GetComponent<engine::Image>()->color.a, 0.5f);
}

// A stand-in skeleton under a canvas group takes the group's alpha; its picture is left to the
// group, which fades it already.
TEST_F(BoardSceneTest, ASkeletonUnderACanvasGroupTakesItsAlphaAndLeavesThePictureToIt) {
  engine::GameObject* screen = engine::GameObject::Create("Screen");
  screen->AddComponent<engine::RectTransform>();
  auto* group = screen->AddComponent<engine::CanvasGroup>();
  engine::GameObject* dog = engine::GameObject::Create("Dog");
  dog->AddComponent<engine::RectTransform>();
  dog->transform()->SetParent(screen->transform(), false);
  auto* image = dog->AddComponent<engine::Image>();
  auto* skeleton = dog->AddComponent<engine::SkeletonAnimation>();
  dog->AddComponent<SkeletonGraphicAlphaFromCanvasGroup>();
  dog->AddComponent<SkeletonSpriteLook>();
  group->alpha = 0.3f;
  Step(2);
  EXPECT_FLOAT_EQ(skeleton->alpha(), 0.3f);
  EXPECT_FLOAT_EQ(image->color.a, 1);
  group->alpha = 1;
  Step();
  EXPECT_FLOAT_EQ(skeleton->alpha(), 1);
}
