// Item views on the manual clock: sorting and alpha, shadow lift, deformations, lives displays.
#include "BoardSceneFixture.h"
#include "shell/GameConfiguration.h"
#include "field/GameParameters.h"
#include "engine/ui/Image.h"
#include "match/views/BlockerViews.h"
#include "match/views/Deformations.h"
#include "match/views/ItemBrokenEffect.h"
#include "match/views/ItemShineView.h"
#include "match/views/ItemsShineController.h"
#include "match/views/LivesComponent.h"
#include "match/views/ShadowView.h"
#include "match/views/SpecialDeformations.h"
#include "match/views/ViewDeformationController.h"
#include "shell/KappaEffectSizeConfiguration.h"
#include "shell/UIUtils.h"
#include "shell/Utils.h"

namespace {
void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Renderers are added as children in the order of the calls, and the sorting test relies on that
// order. The tag is what marks a renderer as a shadow.
engine::SpriteRenderer* AddRenderer(engine::GameObject* parent, const char* name, const char* tag = "") {
  engine::GameObject* g = engine::GameObject::Create(name, parent->transform());
  g->tag = tag;
  return g->AddComponent<engine::SpriteRenderer>();
}

// An item view with its visible part and the controller that blends its deformations.
struct DeformedItem {
  // The item's own object and its visible child are kept apart, because the controller blends its
  // deformations into the child. The tests read scale and position from visible, not from go.
  engine::GameObject* go;
  engine::GameObject* visible;
  ViewDeformationController* controller;
};

DeformedItem MakeDeformedItem() {
  engine::GameObject* go = engine::GameObject::Create("Item");
  go->AddComponent<ItemView>();
  engine::GameObject* visible = engine::GameObject::Create("View", go->transform());
  auto* controller = go->AddComponent<ViewDeformationController>();
  // The controller has to be told which transform to deform. An item put together in code, not
  // from a template, must have this set by hand.
  controller->view = visible->transform();
  return {go, visible, controller};
}
}  // namespace

// A renderer's order is the base plus its place among the renderers, and a shadow sits one below
// the base. From base 10 the first gets 10, the shadow 9 and the third 12, so the shadow uses up a
// place although its number does not show it. From base 1 the third gets 3.
TEST_F(BoardSceneTest, SortingKeepsShadowsOneBelowAndAlphaDimsThem) {
  engine::GameObject* go = engine::GameObject::Create("Item");
  auto* view = go->AddComponent<ItemView>();
  auto* a = AddRenderer(go, "A");
  auto* shadow = AddRenderer(go, "S", "Shadow");
  auto* b = AddRenderer(go, "B");
  view->SetSpritesOrder(10);
  EXPECT_EQ(a->sortingOrder, 10);
  EXPECT_EQ(shadow->sortingOrder, 9);
  EXPECT_EQ(b->sortingOrder, 12);
  view->SetSpritesLayer("Swipe", 1);
  EXPECT_EQ(b->sortingLayerName, "Swipe");
  EXPECT_EQ(b->sortingOrder, 3);
  view->SetAlpha(0.5f);
  EXPECT_EQ(a->color, (engine::Color{1, 1, 1, 0.5f}));
  // At an alpha of 0.5 the shadow shows at 0.1, a fifth of it, and is black, while an ordinary
  // renderer keeps its white and takes the alpha as it is.
  EXPECT_FLOAT_EQ(shadow->color.a, 0.1f);
  EXPECT_FLOAT_EQ(shadow->color.r, 0);
}

// The sprite grows by 0.4 of the lift: 0.15 gives 1.06 and -0.1 gives 0.96. The shadow's offset
// starts at 0.02 and grows at the same rate, so a lift of 0.15 gives 0.02 + 0.06 = 0.08.
TEST_F(BoardSceneTest, ShadowLiftGrowsTheSpriteAndMovesTheShadowRightAndDown) {
  engine::GameObject* go = engine::GameObject::Create("Shadow view");
  auto* sv = go->AddComponent<ShadowView>();
  sv->sprite = engine::GameObject::Create("Sprite", go->transform())->transform();
  sv->shadow = engine::GameObject::Create("Shadow", go->transform())->transform();
  sv->SetZ(0.15f);
  ExpectNear(sv->sprite->localScale, {1.06f, 1.06f, 1});
  ExpectNear(sv->shadow->localScale, {1.08f, 1.08f, 1});
  ExpectNear(sv->shadow->localPosition, {0.08f, -0.08f, 0});
  sv->SetZ(-0.1f);
  ExpectNear(sv->sprite->localScale, {0.96f, 0.96f, 1});
  ExpectNear(sv->shadow->localPosition, {0.08f, -0.08f, 0});  // a negative lift keeps the shadow
  // Zero still counts as a lift for the shadow and brings it back to its resting offset. Only the
  // negative value before it left the shadow where it was.
  sv->SetZ(0);
  ExpectNear(sv->shadow->localPosition, {0.02f, -0.02f, 0});
}

// A fall of 1 already gives the full stretch, and larger values add nothing. Landing starts from
// that same stretch, so the change from falling to bouncing does not jump, then passes into a
// squash and back to rest.
TEST_F(BoardSceneTest, FallAndLandingDeformAtTheirTimes) {
  engine::GameObject* go = engine::GameObject::Create("Chip");
  auto* fall = go->AddComponent<FallDeformation>();
  auto* bounce = go->AddComponent<BounceDeformation>();
  fall->Fall(1);
  ExpectNear(fall->localScale, {0.8f, 1.2f, 0});
  fall->Fall(3);  // clamped
  ExpectNear(fall->localScale, {0.8f, 1.2f, 0});
  Step();
  bounce->Bounce(1);
  ExpectNear(bounce->localScale, {0.8f, 1.2f, 0});
  Step(3);  // 0.05 s: half way in
  // Half way from (0.8, 1.2, 0) to (1.2, 0.8, 1) is (1, 1, 0.5). The z value is only blended along
  // with the others, so a scale of 1 in x and y here does not mean that the item is at rest.
  ExpectNear(bounce->localScale, {1.0f, 1.0f, 0.5f}, 1e-3f);
  EXPECT_NEAR(bounce->localPosition.y, -0.1f, 1e-3f);
  Step(3);  // 0.1 s: squashed
  ExpectNear(bounce->localScale, {1.2f, 0.8f, 1}, 1e-3f);
  EXPECT_NEAR(bounce->localPosition.y, -0.2f, 1e-3f);
  // The flag marks the second stage, the way back from the squash. It is up as soon as the squash
  // is reached, and the five frames that follow belong to that stage.
  EXPECT_TRUE(bounce->secondBounce);
  Step(5);  // 0.083 s more: back
  ExpectNear(bounce->localScale, {1, 1, 1});
  EXPECT_FALSE(bounce->bounce);

  bounce->Bounce(0);  // no speed, no visible bounce
  Step(10);
  ExpectNear(bounce->localScale, {1, 1, 1});
  EXPECT_FLOAT_EQ(bounce->localPosition.y, 0);
}

// Hits are averaged in after the other pulses, so they keep half the weight however many others
// there are. Once the item is dying the select pulse drops out of the blend, and a hit still shows
// at half its strength.
TEST_F(BoardSceneTest, TheControllerAveragesPulsesAndADyingItemKeepsOnlyHitsAndWaves) {
  auto [go, visible, controller] = MakeDeformedItem();
  auto* hit = go->AddComponent<HitDeformation>();
  auto* select = go->AddComponent<SelectDeformation>();
  go->AddComponent<DieDeformation>();
  Step();
  hit->localScale = {1.1f, 1.1f, 1.1f};  // a hit pulse at its peak on a resting item
  // With the flag down the hit does not play, so the scale set by hand is still there after 30
  // frames. The resting item counts as 1, and (1 + 1.1) / 2 gives the expected 1.05.
  hit->hit = false;
  controller->Wake();  // offsets set by hand: a deformation's own start wakes its controller
  Step(30);
  ExpectNear(visible->transform()->localScale, {1.05f, 1.05f, 1.05f}, 1e-3f);

  select->localScale = {1.3f, 1.3f, 1.3f};
  controller->Wake();
  Step(30);  // ((1 + 1.3) / 2 + 1.1) / 2
  ExpectNear(visible->transform()->localScale, {1.125f, 1.125f, 1.125f}, 1e-3f);

  controller->Die();
  auto* die = go->GetComponent<DieDeformation>();
  // Thirty frames are half a second, a tiny part of 1000, so the death leaves the scale
  // practically at 1. The tolerance is wider here to allow for the little it has moved.
  die->dieTime = 1000;  // hold the death at its start: scale 1
  Step(30);             // the select pulse is ignored, the hit still shows
  ExpectNear(visible->transform()->localScale, {1.05f, 1.05f, 1.05f}, 1e-2f);

  // With recieveExplosionWave off the wave is turned away on arrival: no deformation is created,
  // so there is nothing to clean up later.
  controller->recieveExplosionWave = false;
  controller->ExplosionWave(1, 10, {1, 0, 0}, 0);
  EXPECT_TRUE(controller->explosionDeformations.empty());
}

// A resting item leaves the frame walk; a hit through the controller, a hint started on the
// item itself and an explosion wave each bring it back.
TEST_F(BoardSceneTest, ARestingItemBlendsAgainWhenADeformationStarts) {
  // Three steps let the new item settle. Rest then shows in two places: the controller's own
  // updates are asleep, and a deformation with nothing to play is disabled.
  auto [go, visible, controller] = MakeDeformedItem();
  auto* hit = go->AddComponent<HitDeformation>();
  auto* help = go->AddComponent<ChipHelpDeformation>();
  Step(3);
  EXPECT_TRUE(controller->Resting());
  EXPECT_TRUE(controller->updatesAsleep());
  EXPECT_FALSE(hit->enabled());  // out of the frame walk while it has nothing to do

  controller->Hit();
  // The hit is enabled within the call itself and not on the next frame, so the step that follows
  // already plays it.
  EXPECT_TRUE(hit->enabled());
  Step();
  EXPECT_FALSE(controller->Resting());
  Step(120);  // the pulse is over and the view back at scale one
  EXPECT_TRUE(controller->Resting());
  ExpectNear(visible->transform()->localScale, {1, 1, 1}, 1e-3f);
  EXPECT_TRUE(controller->updatesAsleep());

  controller->ExplosionWave(1, 10, {1, 0, 0}, 0);
  EXPECT_FALSE(controller->updatesAsleep());
  Step(5);
  EXPECT_NE(visible->transform()->localPosition, engine::Vector3{});
  // Five seconds are far more than a wave lasts. The position has to return to zero within a
  // millionth, because a controller that slept too early would leave the item slightly out of
  // place.
  Step(300);
  ExpectNear(visible->transform()->localPosition, {0, 0, 0}, 1e-6f);
  EXPECT_TRUE(controller->updatesAsleep());

  // The hint is started on the deformation and not through the controller, so the deformation has
  // to wake the controller itself. Without that the hint would run and the visible part would not
  // move.
  help->ShowHelpSwipeAnimation({1, 0, 0});
  Step(10);
  EXPECT_FALSE(controller->Resting());
  EXPECT_NE(visible->transform()->localPosition, engine::Vector3{});
  help->StopAnimation();
  Step(300);
  ExpectNear(visible->transform()->localPosition, {0, 0, 0}, 1e-6f);

}

// The controller is given no view here, so only its list of waves is looked at. A second wave is
// added beside the first and does not replace it, and the sign of the direction's x decides which
// way each one tilts.
TEST_F(BoardSceneTest, ExplosionWavesAddUpAndTiltByTheirSide) {
  engine::GameObject* go = engine::GameObject::Create("Item");
  auto* controller = go->AddComponent<ViewDeformationController>();
  controller->ExplosionWave(1, 10, {1, 0, 0}, 0);
  controller->ExplosionWave(1, 10, {-1, 0, 0}, 0);
  ASSERT_EQ(controller->explosionDeformations.size(), 2u);
  EXPECT_FLOAT_EQ(controller->explosionDeformations[0]->rotateAngle, 10);
  EXPECT_FLOAT_EQ(controller->explosionDeformations[1]->rotateAngle, -10);
  Step(2);
  Step(60);  // the waves end after explosionTime (0.8 s) and are removed
  EXPECT_TRUE(controller->explosionDeformations.empty());
}

// Sprites and idle effects are both looked up by the number of lives less one: three lives show
// Box_3 and the third effect. The effect list may hold empty places, as the one for two lives does
// here.
TEST_F(BoardSceneTest, LivesDisplaysShowTheirCountAndTheKindsHitSound) {
  engine::GameObject* go = engine::GameObject::Create("Box");
  auto* lives = go->AddComponent<LivesComponent>();
  auto* r = AddRenderer(go, "Sprite");
  lives->spriteRenderer = r;
  lives->sprites = {"Box_1", "Box_2", "Box_3"};
  engine::GameObject* e1 = engine::GameObject::Create("E1", go->transform());
  engine::GameObject* e3 = engine::GameObject::Create("E3", go->transform());
  lives->idleEffects = {e1, nullptr, e3};
  lives->SetLives(3);
  EXPECT_EQ(r->sprite, "Box_3");
  EXPECT_FALSE(e1->activeSelf());
  EXPECT_TRUE(e3->activeSelf());
  lives->SetLives(1);
  EXPECT_EQ(r->sprite, "Box_1");
  EXPECT_TRUE(e1->activeSelf());
  // A count with no picture of its own is still stored, but the sprite stays as the last valid
  // count left it, here Box_1. Lives() and the picture can therefore disagree on purpose.
  for (int outside : {0, 4}) {
    lives->SetLives(outside);
    EXPECT_EQ(r->sprite, "Box_1");
    EXPECT_EQ(lives->Lives(), outside);
  }

  struct Case {
    GameItem kind;
    int lives;
    const char* sound;
    float volume;
  };
  // The sound depends on the count as well as the kind: Ground is silent at 1 and sounds at 2, and
  // IdolBig has different sounds at 4 and 3. An empty name means no sound, and the volume is not
  // compared in that case.
  for (Case c : {Case{GameItem::Ground, 1, "", 1}, Case{GameItem::Ground, 2, "m3_ground_01_snd", 1},
                 Case{GameItem::Bush, 2, "m3_obstacle_bush_hide_snd", 0.2f}, Case{GameItem::Cloud, 1, "m3_obstacles_cloud_end", 0.8f},
                 Case{GameItem::IdolBig, 4, "m3_obstacle_idol_snd", 1}, Case{GameItem::IdolBig, 3, "m3_obstacle_idol_crash_snd", 1},
                 Case{GameItem::Ice, 2, "m3_obstacle_ice_02_snd", 1}, Case{GameItem::ColorChip, 1, "", 1}}) {
    auto s = LivesComponent::HitSoundFor(static_cast<int>(c.kind), c.lives);
    EXPECT_EQ(s.name, c.sound) << BoardEnum::Name(c.kind) << " " << c.lives;
    if (*c.sound) {
      EXPECT_FLOAT_EQ(s.volume, c.volume);
    }
  }
  // Stone has several numbered sounds and the test does not fix which one comes. It accepts a name
  // that starts with the common part and ends in 1, 2 or 3.
  auto stone = LivesComponent::HitSoundFor(static_cast<int>(GameItem::Stone), 2);
  EXPECT_EQ(stone.name.rfind("m3_stone_crash_0", 0), 0u);
  EXPECT_NE(std::string("123").find(stone.name.back()), std::string::npos);
}

TEST_F(BoardSceneTest, AChainOfOneLifeShowsThePieceOfItsSide) {
  engine::GameObject* go = engine::GameObject::Create("Chain");
  auto* chain = go->AddComponent<ChainLivesComponent>();
  engine::GameObject* a = engine::GameObject::Create("A", go->transform());
  engine::GameObject* b = engine::GameObject::Create("B", go->transform());
  chain->chains = {a, b};
  chain->SetLives(2);
  EXPECT_TRUE(a->activeSelf() && b->activeSelf());
  // The side is chosen before the count is set, since SetLives is the call that switches the
  // pieces. With inversed on, the last life keeps the second piece and hides the first.
  chain->inversed = true;
  chain->SetLives(1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  chain->SetLives(0);
  EXPECT_FALSE(a->activeSelf() || b->activeSelf());
}

// Both effects shrink a piece towards 0.3 of its size. Going into a portal, 0.25 below it is half
// way and gives (1 + 0.3) / 2 = 0.65, and at 0.5 the view is destroyed. Coming from a generator,
// 0.9 above is the start with scale 0.3 and alpha 0, and 0.45 is half way.
TEST_F(BoardSceneTest, PortalSinkAndGeneratorFadeFollowTheHeight) {
  GameField* f = Build(Level(Rows(3, 3)));
  ItemView* v = f->GetCellByCoord(2, 2)->itemData->itemView.Get();
  Step(2);
  engine::GameObject* portal = engine::GameObject::Create("Portal");
  portal->transform()->SetPosition({0, 0, 0});
  // The view is taken off its cell first, so that the heights set below are measured from the
  // portal's position and do not depend on where the cell lies.
  v->transform()->SetParent(nullptr);
  v->portalInTransform = portal->transform();
  v->transform()->SetPosition({0, -0.25f, 0});
  Step();
  EXPECT_LE(v->Alpha(), 0.5f + 1e-4f);
  EXPECT_NEAR(v->transform()->localScale.x, 0.65f, 1e-4);
  // The reference turns empty when the view is destroyed. The plain pointer v would still hold the
  // old address after that, so it must not be used below this point.
  engine::Ref<ItemView> sinking(v);
  v->transform()->SetPosition({0, -0.5f, 0});
  Step();
  EXPECT_FALSE(sinking);

  ItemView* g = f->GetCellByCoord(3, 3)->itemData->itemView.Get();
  engine::GameObject* gen = engine::GameObject::Create("Generator");
  g->transform()->SetParent(nullptr);
  g->generatorTransform = gen->transform();
  g->transform()->SetPosition({0, 0.9f, 0});
  Step();
  EXPECT_NEAR(g->transform()->localScale.x, 0.3f, 1e-4);
  EXPECT_NEAR(g->Alpha(), 0, 1e-4);
  g->transform()->SetPosition({0, 0.45f, 0});
  Step();
  EXPECT_NEAR(g->transform()->localScale.x, 0.65f, 1e-4);
  // Two cells below, a piece in play is not asked again; one going from the board still is,
  // and so is one given a generator anew.
  g->transform()->SetPosition({0, -2, 0});
  Step();
  // The piece remembers the generator it has left. That is what keeps the scale at 1 when it is
  // moved back to the height that gave 0.65 a moment ago.
  EXPECT_EQ(g->generatorLeft, gen->transform());
  g->transform()->SetPosition({0, 0.45f, 0});
  Step();
  EXPECT_FLOAT_EQ(g->transform()->localScale.x, 1);
  g->willRemoved = true;
  Step();
  EXPECT_NEAR(g->transform()->localScale.x, 0.65f, 1e-4);
  g->willRemoved = false;
  // The scale is put back to 1 by hand, so that the 0.65 expected below has to come from the step
  // and cannot be left over from the check before. Clearing generatorLeft stands for a generator
  // given anew.
  g->SetScale(1);
  g->generatorLeft = nullptr;
  Step();
  EXPECT_NEAR(g->transform()->localScale.x, 0.65f, 1e-4);
}

// Sprites are found by position: green is the second chip and the bomb is the eighth item. Adding
// a sprite ahead of these places or changing the length of the list breaks the lookups and has to
// be matched here. A lookup with no kind, or of a chip with no colour, gives an empty name.
TEST_F(BoardSceneTest, ConfigurationLooksUpSpritesByKindAndColour) {
  auto c = GameConfiguration::Get();
  EXPECT_EQ(c->GetSprite(GameItem::ColorChip, ItemColor::Green), c->chipsSprites[1]);
  EXPECT_EQ(c->GetSprite(GameItem::Bomb, ItemColor::Red), c->itemsSprites[7]);
  EXPECT_EQ(c->GetSprite(GameItem::None, ItemColor::Red), "");
  EXPECT_EQ(c->GetSprite(GameItem::ColorChip, ItemColor::None), "");
  EXPECT_EQ(c->itemsSprites.size(), 51u);
  ASSERT_TRUE(c->GetGameFieldTileDataForCode("00011100"));
  EXPECT_EQ(c->GetGameFieldTileDataForCode("11111111"), nullptr);  // an inner cell shows no border
}

// A copy made for the interface is scaled to 100 and put on the UI layer, both for the object and
// for the sorting of its sprite. Its view is disabled, so the behaviour it has on the board does
// not run there.
TEST_F(BoardSceneTest, InterfaceCopiesOfItemsAndTheRewardArrivalEffect) {
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  ItemView* chip = ItemView::CreateGameItemForUI(GameItem::Coin, panel->transform());
  ASSERT_TRUE(chip);
  EXPECT_EQ(chip->transform()->parent(), panel->transform());
  EXPECT_FLOAT_EQ(chip->transform()->localScale.x, 100);
  EXPECT_FALSE(chip->enabled());
  EXPECT_EQ(chip->gameObject()->layer, Utils::NameToLayer("UI"));
  EXPECT_EQ(chip->spriteRenderers().front()->sortingLayerName, "UI");

  engine::GameObject* effect = Utils::CreateRewardFlyDoneEffect(panel->transform(), {5, 6, 0}, 100, 120);
  ASSERT_TRUE(effect);
  auto* size = effect->GetComponent<KappaEffectSizeConfiguration>();
  ASSERT_TRUE(size && size->circle);
  EXPECT_EQ(size->circle->sizeDelta(), (engine::Vector2{100, 120}));
  // A drawn ring, not a plain square over the counter it lands on.
  auto* circle = size->circle->gameObject()->GetComponent<engine::Image>();
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->sprite, "RewardArrivalRing");
  EXPECT_GT(circle->NativeSize().x, 0);
  engine::Ref<engine::GameObject> alive(effect);
  // After 47 frames the effect must still be there and after 50, or 0.83 s, it must be gone, so
  // its life has to end within those three frames.
  Step(47);  // 0.78 s
  EXPECT_TRUE(alive);
  Step(3);
  EXPECT_FALSE(alive);
}

TEST_F(BoardSceneTest, BonusesSparkleOncePerSweepAndTheColourBombPulsesWhenHighlighted) {
  for (const char* kind : {"LineHorizontal", "LineBoth", "Bomb", "ColorBomb", "Rainbow", "Airplane"}) {
    SCOPED_TRACE(kind);
    engine::GameObject* item = engine::Instantiate(std::string("GameItems/") + kind);
    ASSERT_NE(item, nullptr);
    auto* shine = item->GetComponent<ItemShineView>();
    ASSERT_NE(shine, nullptr);
    ASSERT_NE(shine->animationParticles.Get(), nullptr);
    EXPECT_EQ(shine->itemView.Get(), item->GetComponent<ItemView>());
    EXPECT_FALSE(shine->animationParticles->activeSelf());
    Step();
    // A bonus that is not fully opaque refuses the sparkle and its flag stays down. The same call
    // works once the alpha is 1, so a piece that was still fading in can be asked again.
    shine->itemView->SetAlpha(0.5f);
    shine->ShowIdleAnimation();
    EXPECT_FALSE(shine->showed) << "still fading in";
    shine->itemView->SetAlpha(1);
    shine->ShowIdleAnimation();
    EXPECT_TRUE(shine->showed);
    EXPECT_TRUE(shine->animationParticles->activeSelf());
    // The two steps sit on either side of three seconds: 170 frames are 2.83 s with the particles
    // still on, and 190 frames are 3.17 s with them off.
    Step(170);  // 2.8 s
    EXPECT_TRUE(shine->animationParticles->activeSelf());
    Step(20);  // past 3 s
    EXPECT_FALSE(shine->animationParticles->activeSelf());
    auto* controller = item->GetComponent<ViewDeformationController>();
    auto* pulse = item->GetComponent<ColorBombDeformation>();
    EXPECT_EQ(pulse != nullptr, std::string(kind) == "ColorBomb") << "only the colour bomb pulses";
    // Highlight is called on every kind in the list, also on those without a pulse, so the
    // controller has to manage when that deformation is absent.
    controller->Highlight();
    if (pulse) {
      EXPECT_TRUE(pulse->active);
    }
    engine::Destroy(item);
    Step();
  }
  EXPECT_EQ(engine::Instantiate("GameItems/ColorChip")->GetComponent<ItemShineView>(), nullptr) << "chips do not";
}

// The sweep reaches the shine views below its own object, not those elsewhere nor inactive ones.
TEST_F(BoardSceneTest, TheShineSweepsOnlyTheBonusesBelowItsBoard) {
  engine::GameObject* board = engine::GameObject::Create("Board");
  auto* sweep = board->AddComponent<ItemsShineController>();
  engine::GameObject* cell = engine::GameObject::Create("Cell", board->transform());
  engine::GameObject* below = engine::Instantiate("GameItems/Bomb", cell->transform());
  engine::GameObject* hidden = engine::Instantiate("GameItems/Bomb", cell->transform());
  engine::GameObject* elsewhere = engine::Instantiate("GameItems/Bomb");
  ASSERT_TRUE(below && hidden && elsewhere);
  Step();
  // The views must be fully opaque before the sweep, because a bonus that is still fading in
  // refuses to sparkle and would look as if the sweep had missed it.
  for (engine::GameObject* g : {below, hidden, elsewhere}) g->GetComponent<ItemView>()->SetAlpha(1);
  hidden->SetActive(false);
  sweep->StartEffect();
  Step(120);  // 2 s of the 3 s sweep: the board's middle is passed
  EXPECT_TRUE(below->GetComponent<ItemShineView>()->showed);
  EXPECT_FALSE(hidden->GetComponent<ItemShineView>()->showed);
  EXPECT_FALSE(elsewhere->GetComponent<ItemShineView>()->showed);
  // This makes 190 frames in all, a little over the 3 s of the sweep. The flag must be down again
  // by then, or the bonus would not be ready for the next one.
  Step(70);
  EXPECT_FALSE(below->GetComponent<ItemShineView>()->showed) << "ready for the next sweep";
}

TEST_F(BoardSceneTest, ALostLifeThrowsDebrisThatFliesUpAndIsGoneAfterTwoSeconds) {
  engine::GameObject* stone = engine::Instantiate("GameItems/Stone");
  ASSERT_NE(stone, nullptr);
  auto* lives = stone->GetComponent<LivesComponent>();
  ASSERT_NE(lives, nullptr);
  ASSERT_EQ(lives->effects.size(), 6u);
  engine::GameObject* debris = engine::Instantiate(lives->effects[0]);
  auto* effect = debris->GetComponent<ItemBrokenEffect>();
  ASSERT_NE(effect, nullptr);
  effect->Init(0.1f);
  EXPECT_FALSE(effect->content->activeSelf()) << "hidden until its delay";
  // The search includes inactive objects, because the content holding the parts is still hidden by
  // the delay at this point.
  auto parts = debris->GetComponentsInChildren<BrokenPart>(true);
  ASSERT_FALSE(parts.empty());
  float y0 = parts[0]->transform()->position().y;
  // Twelve frames are 0.2 s, past the delay of 0.1 s, so the content has appeared. The height is
  // compared ten frames later, while the part is still above its start.
  Step(12);
  EXPECT_TRUE(effect->content->activeSelf());
  Step(10);
  EXPECT_GT(parts[0]->transform()->position().y, y0) << "thrown upward";
  engine::Ref<engine::GameObject> alive = debris;
  // With the 22 frames before it this comes to 152 frames, about 2.5 s, which leaves room for the
  // delay on top of the two seconds of flight.
  Step(130);
  EXPECT_EQ(alive.Get(), nullptr);
}

TEST_F(BoardSceneTest, AnIdolsGlintsFollowTheOrderItsSpriteIsGiven) {
  for (const char* kind : {"IdolHorizontal", "IdolVertical", "IdolBig"}) {
    SCOPED_TRACE(kind);
    engine::GameObject* idol = engine::Instantiate(std::string("GameItems/") + kind);
    ASSERT_NE(idol, nullptr);
    auto* lives = idol->GetComponent<IdolLivesComponent>();
    ASSERT_NE(lives, nullptr);
    ASSERT_NE(lives->maskEffect.Get(), nullptr);
    ASSERT_NE(lives->idolColorSprite.Get(), nullptr);
    EXPECT_FALSE(lives->maskEffect->activeSelf()) << "hidden until the idol's last second";
    auto* sorter = lives->maskEffect->GetComponent<IdolMaskSorter>();
    ASSERT_NE(sorter, nullptr);
    ASSERT_NE(sorter->mask1.Get(), nullptr);
    ASSERT_NE(sorter->mask2.Get(), nullptr);
    // The sorter sits on the mask object, which is hidden at the start, so the object is switched
    // on before the steps that expect the sorter to work.
    lives->maskEffect->SetActive(true);
    // The second order is lower than the first, so the masks must follow the sprite down as well
    // as up. Copying the order once, or only ever raising it, would fail on 5.
    for (int order : {37, 5}) {
      sorter->mainSprite->sortingOrder = order;
      Step();
      EXPECT_EQ(sorter->mask1->sortingOrder, order);
      EXPECT_EQ(sorter->mask2->sortingOrder, order);
    }
    engine::Destroy(idol);
    Step();
  }
}
