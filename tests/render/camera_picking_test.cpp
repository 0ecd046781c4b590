/*
 * Checks the path from a screen point to the object under it: the camera turns pixels into world
 * points, and the 2D pick returns the frontmost hit area there. The camera tests cover the mapping
 * both ways and the choice of the main camera. The picking tests cover front-to-back order, areas
 * under moved, scaled and turned parents, and finally both halves joined through PickAt. Most
 * numbers rely on the fixture's reset screen of 1080 x 1920.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/HitArea.h"

using namespace engine;

namespace {

class CameraTest : public RenderTest {};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, WorldAndScreenMapBothWaysForEveryScreenAndCameraPlace) {
  struct Case {
    int w, h;
    float size;
    Vector3 camPos;
  };
  for (Case c : {Case{1080, 1920, 10, {0, 0, -10}}, Case{540, 960, 5, {3, -2, -10}}, Case{1920, 1080, 4.85f, {-1.5f, 7, 0}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::SetSize(c.w, c.h);
    Camera* cam = MakeCamera("Cam", c.size, c.camPos);
    // The camera's centre is the screen's centre; half the height is orthographicSize units.
    ExpectNear(cam->WorldToScreenPoint({c.camPos.x, c.camPos.y, 0}), {c.w / 2.0f, c.h / 2.0f, -c.camPos.z});
    // The third component is the depth from the camera: a point at z = 0 seen from z = -10 gives
    // 10.
    ExpectNear(cam->WorldToScreenPoint({c.camPos.x, c.camPos.y + c.size, 0}), {c.w / 2.0f, float(c.h), -c.camPos.z});
    // For the first case 1920 / (2 * 10) = 96 pixels per unit.
    EXPECT_NEAR(cam->PixelsPerUnit(), c.h / (2 * c.size), 1e-3f);
    // The z given here is a depth too, and has to survive the round trip along with x and y.
    for (Vector3 screen : {Vector3{0, 0, 10}, Vector3{float(c.w), float(c.h), 0}, Vector3{123.5f, 77.25f, 3}}) {
      ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen);
    }
    for (Vector3 world : {Vector3{1, 2, 0}, Vector3{-4.5f, 9, 5}}) {
      ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world);
    }
    Destroy(cam->gameObject());
    // Runs a frame after the destroy, before the next case makes its own camera.
    Step();
  }
}

TEST_F(CameraTest, BottomLeftOfTheScreenIsTheLowLeftCornerOfTheView) {
  Camera* cam = MakeCamera("Cam", 10);
  Vector2 bl = cam->ScreenToWorldPoint(Vector2{0, 0});
  EXPECT_NEAR(bl.y, -10, 1e-4f);
  // Half the width follows from the aspect: 10 * 1080 / 1920 = 5.625 units.
  EXPECT_NEAR(bl.x, -10 * 1080.0f / 1920.0f, 1e-4f);
  // The middle of the top edge, so the ray starts at y = +10; screen y grows upwards.
  Ray ray = cam->ScreenPointToRay({540, 1920});
  EXPECT_NEAR(ray.origin.y, 10, 1e-4f);
  EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = MakeCamera("Plain", 5);
  EXPECT_EQ(Camera::main(), plain);
  Camera* tagged = MakeCamera("Tagged", 5, {0, 0, -10}, "MainCamera");
  Camera* tagged2 = MakeCamera("Tagged2", 5, {0, 0, -10}, "MainCamera");
  // The tag beats age: the plain camera was made first, yet it loses to the first tagged one.
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), tagged2);
  // Hiding the object rules its camera out just as disabling the component does, so the choice
  // falls back to the untagged camera.
  tagged2->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), plain);
  Destroy(plain->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

class PickingTest : public RenderTest {
 protected:
  // The sprite renderer is there for its sorting layer and order, which the pick uses to rank the
  // hit area beside it.
  BoxHitArea* Box(const std::string& name, Vector3 pos, const std::string& layer, int order) {
    SpriteRenderer* r = MakeSprite(name, "Cell", layer, order, pos);
    return r->gameObject()->AddComponent<BoxHitArea>();
  }
};

TEST_F(PickingTest, TopmostFollowsLayerThenOrderThenHierarchy) {
  BoxHitArea* chips = Box("Chip", {0, 0, 0}, "Chips", 0);
  // Order 50 does not help: the layer is compared first and Cells lies below Chips.
  BoxHitArea* cells = Box("Cell", {0, 0, 0}, "Cells", 50);
  BoxHitArea* chipsHigh = Box("ChipHigh", {0.2f, 0, 0}, "Chips", 3);
  BoxHitArea* later = Box("Later", {-0.2f, 0, 0}, "Chips", 3);
  // No sprite renderer: layer Default, below everything else here.
  GameObject* bare = GameObject::Create("Bare");
  auto* circle = bare->AddComponent<CircleHitArea>();

  EXPECT_EQ(Physics2DPick(Vector2{0, 0}), later);  // same layer and order as ChipHigh, later in hierarchy
  // Every area under the point, front to back; the single pick above is the first of these.
  EXPECT_EQ(Physics2DPickAll(Vector2{0, 0}),
            (std::vector<HitArea*>{later, chipsHigh, chips, cells, circle}));
  EXPECT_EQ(Physics2DPick(Vector2{0.65f, 0}), chipsHigh);  // only ChipHigh reaches x = 0.65
  EXPECT_EQ(Physics2DPick(Vector2{5, 5}), nullptr);

  later->SetEnabled(false);
  EXPECT_EQ(Physics2DPick(Vector2{0, 0}), chipsHigh);
  chipsHigh->gameObject()->SetActive(false);
  EXPECT_EQ(Physics2DPick(Vector2{0, 0}), chips);
  Destroy(chips->gameObject());
  EXPECT_EQ(Physics2DPick(Vector2{0, 0}), cells);
  cells->gameObject()->layer = 5;
  // The mask has every bit set but bit 5, so the cell just put on object layer 5 is passed over
  // and the bare circle remains. This layer is separate from the sorting layer.
  EXPECT_EQ(Physics2DPick(Vector2{0, 0}, ~(1u << 5)), circle);
}

TEST_F(PickingTest, AreasFollowTheirObjectsTransform) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->localPosition = {10, 0, 0};
  parent->transform()->localScale = {2, 2, 1};
  GameObject* child = GameObject::Create("Child", parent->transform());
  child->transform()->localPosition = {1, 0, 0};  // world x = 12
  auto* box = child->AddComponent<BoxHitArea>();
  box->size = {1, 0.5f};  // world 2 x 1
  box->offset = {0, 1};   // world centre (12, 2)
  // The box covers x 11 to 13 and y 1.5 to 2.5 in the world, so y = 2.4 hits and 2.6 misses.
  EXPECT_EQ(Physics2DPick(Vector2{12.9f, 2.4f}), box);
  EXPECT_EQ(Physics2DPick(Vector2{12.9f, 2.6f}), nullptr);
  // This is the child's own position; the offset has lifted the box off it.
  EXPECT_EQ(Physics2DPick(Vector2{12, 0}), nullptr);

  child->transform()->SetLocalEulerAngles({0, 0, 90});  // long side now vertical
  EXPECT_EQ(Physics2DPick(Vector2{12, 2}), nullptr);  // the offset turned with it
  // The quarter turn swings the offset from up to left: the centre is now (12 - 2, 0) = (10, 0).
  Vector2 centre = Vector3(child->transform()->TransformPoint({0, 1, 0})).xy();
  EXPECT_EQ(Physics2DPick(centre), box);
  // The turned box is 2 high and 1 wide, so 0.9 from the centre is inside its half height of 1 but
  // outside its half width of 0.5.
  EXPECT_EQ(Physics2DPick(centre + Vector2{0, 0.9f}), box);
  EXPECT_EQ(Physics2DPick(centre + Vector2{0.9f, 0}), nullptr);

  auto* circle = GameObject::Create("Round")->AddComponent<CircleHitArea>();
  circle->radius = 1;
  circle->transform()->localPosition = {-5, -5, 0};
  EXPECT_EQ(Physics2DPick(Vector2{-5.7f, -5.7f}), circle);  // distance 0.99
  EXPECT_EQ(Physics2DPick(Vector2{-5.75f, -5.75f}), nullptr);  // distance 1.06
}

TEST_F(PickingTest, CameraPicksWhatIsUnderAScreenPoint) {
  Camera* cam = MakeCamera("Cam", 10, {2, 0, -10});
  BoxHitArea* box = Box("Cell", {4, 3, 0}, "Cells", 0);
  // The camera sits at x = 2 to show that its place counts: at 96 pixels per unit the box is at
  // (540 + 2 * 96, 960 + 3 * 96) = (732, 1248).
  Vector3 screen = cam->WorldToScreenPoint({4, 3, 0});
  EXPECT_EQ(cam->PickAt(screen.xy()), box);
  EXPECT_EQ(Physics2DPick(cam->ScreenPointToRay(screen.xy())), box);
  // The screen's corner is the world point (-3.625, -10), far from the box.
  EXPECT_EQ(cam->PickAt({0, 0}), nullptr);
}

}  // namespace
