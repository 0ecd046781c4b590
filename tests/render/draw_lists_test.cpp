// The camera and sprite lists a frame draws are kept from frame to frame: whatever a hook does
// to the scenes (add, disable, hide, move, reorder, destroy) shows in the next frame drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"

using namespace engine;

namespace {

// Records the sprites a frame draws, in order.
class Recorder final : public IDrawSurface {
 public:
  // Reports the current screen's size, so the recorder stands for a surface that fills the screen.
  int Width() const override { return Screen::width(); }
  int Height() const override { return Screen::height(); }
  void Clear(Color) override {}
  void FillRect(Vector2, Vector2, Color) override {}
  void DrawSprite(std::string_view sprite, Vector2, Vector2, float, bool, bool, Color) override {
    // Copies the name into a string of its own, since a view is only good while the text behind it
    // lives.
    drawn.emplace_back(sprite);
  }
  void* NativeRenderer() override { return nullptr; }
  std::vector<std::string> drawn;
};

// Runs `fn` once from the hook it is told to use.
struct Changer : Component {
  std::function<void()> onUpdate, onDisable, onDestroy;
  void Update() override {
    // The slot is emptied before the call, so the change happens once however many frames follow,
    // and a function that fills the slot again does not have its new value wiped.
    if (auto fn = std::exchange(onUpdate, nullptr)) fn();
  }
  void OnDisable() override {
    if (auto fn = std::exchange(onDisable, nullptr)) fn();
  }
  void OnDestroy() override {
    if (auto fn = std::exchange(onDestroy, nullptr)) fn();
  }
};

class DrawListsTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    camera = MakeCamera("Camera", 5, {0, 0, -10}, "MainCamera");
    // The three sprites share a layer and an order, so only their place in the hierarchy decides
    // the drawing order: A, B, C as created.
    a = MakeSprite("A", "SpriteA", "Chips");
    b = MakeSprite("B", "SpriteB", "Chips");
    c = MakeSprite("C", "SpriteC", "Chips");
    changer = GameObject::Create("Changer")->AddComponent<Changer>();
  }
  // Steps a frame (hooks run) and draws it.
  std::vector<std::string> Frame() {
    // The step comes first because drawing runs no Update: a change made in a hook is in the
    // scenes by the time the frame is drawn.
    Step();
    Recorder r;
    Graphics::RenderFrame(r);
    return r.drawn;
  }
  using Names = std::vector<std::string>;

 public:  // for the cases' lambdas
  Camera* camera = nullptr;
  SpriteRenderer *a = nullptr, *b = nullptr, *c = nullptr;
  Changer* changer = nullptr;
};

TEST_F(DrawListsTest, WhatAnUpdateChangesIsDrawnTheNextFrame) {
  // Each change takes the fixture as an argument and reads its members when it runs, because the
  // objects they point to are made anew for every case.
  struct Case {
    const char* what;
    std::function<void(DrawListsTest&)> change;
    Names drawn;
  };
  const Case cases[] = {
      {"nothing", [](DrawListsTest&) {}, {"SpriteA", "SpriteB", "SpriteC"}},
      {"a sprite made", [](DrawListsTest&) { MakeSprite("D", "SpriteD", "Chips"); },
       {"SpriteA", "SpriteB", "SpriteC", "SpriteD"}},
      {"a sprite added to an object", [](DrawListsTest& t) {
         // The changer was made after C, so a sprite on its object is drawn last.
         auto* e = t.changer->gameObject()->AddComponent<SpriteRenderer>();
         e->sprite = "SpriteE";
         e->sortingLayerName = "Chips";
       }, {"SpriteA", "SpriteB", "SpriteC", "SpriteE"}},
      {"a renderer disabled", [](DrawListsTest& t) { t.b->SetEnabled(false); }, {"SpriteA", "SpriteC"}},
      {"an object hidden", [](DrawListsTest& t) { t.a->gameObject()->SetActive(false); }, {"SpriteB", "SpriteC"}},
      {"moved under a hidden parent", [](DrawListsTest& t) {
         GameObject* hidden = GameObject::Create("Hidden");
         hidden->SetActive(false);
         // The renderer itself stays enabled; it drops out because an ancestor is inactive.
         t.c->transform()->SetParent(hidden->transform());
       }, {"SpriteA", "SpriteB"}},
      {"moved under a later root", [](DrawListsTest& t) {
         // The new root comes after B and C in the hierarchy, so moving A beneath it changes the
         // drawing order without touching A's sorting fields.
         GameObject* later = GameObject::Create("Later");
         t.a->transform()->SetParent(later->transform());
       }, {"SpriteB", "SpriteC", "SpriteA"}},
      {"moved to the front of the roots", [](DrawListsTest& t) { t.c->transform()->SetSiblingIndex(0); },
       {"SpriteC", "SpriteA", "SpriteB"}},
      {"an object destroyed", [](DrawListsTest& t) { Destroy(t.b->gameObject()); }, {"SpriteA", "SpriteC"}},
      {"a renderer destroyed", [](DrawListsTest& t) { Destroy(t.a); }, {"SpriteB", "SpriteC"}},
      {"a sorting order raised", [](DrawListsTest& t) { t.a->sortingOrder = 5; }, {"SpriteB", "SpriteC", "SpriteA"}},
      {"a sorting layer changed", [](DrawListsTest& t) { t.c->sortingLayerName = "Cells"; },
       {"SpriteC", "SpriteA", "SpriteB"}},
      {"the camera disabled", [](DrawListsTest& t) { t.camera->SetEnabled(false); }, {}},
      {"a hide that makes a sprite in OnDisable", [](DrawListsTest& t) {
         // The new sprite appears while another object is being hidden, so the lists have to take
         // an addition in the middle of a removal.
         t.changer->onDisable = [] { MakeSprite("D", "SpriteD", "Chips"); };
         t.changer->gameObject()->SetActive(false);
       }, {"SpriteA", "SpriteB", "SpriteC", "SpriteD"}},
      {"a destroy whose OnDestroy hides a sprite", [](DrawListsTest& t) {
         // The reverse nesting: a sprite is hidden from within the destruction of another object.
         t.changer->onDestroy = [&t] { t.a->gameObject()->SetActive(false); };
         Destroy(t.changer->gameObject());
       }, {"SpriteB", "SpriteC"}},
      {"a scene unloaded", [](DrawListsTest& t) {
         // Only the camera and C are moved out of the scene first. The camera has to survive as
         // well, or C would have nothing to draw it.
         SceneManager::DontDestroyOnLoad(t.camera->gameObject());
         SceneManager::DontDestroyOnLoad(t.c->gameObject());
         SceneManager::UnloadScene("Test");
       }, {"SpriteC"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The test framework has already run SetUp once, so each case tears down first and then builds
    // a fresh scene; the last case is torn down by the framework. Without this, one case's changes
    // would carry into the next.
    TearDown();
    SetUp();
    ASSERT_EQ(Frame(), (Names{"SpriteA", "SpriteB", "SpriteC"}));  // the lists are gathered
    // Set after SetUp, on the new changer. The captured case is still alive when the function
    // runs, inside the Frame call that follows.
    changer->onUpdate = [this, &k] { k.change(*this); };
    EXPECT_EQ(Frame(), k.drawn);
    // The one case that draws nothing is the disabled camera, so an empty list also means there is
    // no main camera.
    EXPECT_EQ(Graphics::MainCamera(), k.drawn.empty() ? nullptr : camera);
  }
}

TEST_F(DrawListsTest, ChangesMadeBackAndForthInOneFrameLeaveWhatIsLast) {
  ASSERT_EQ(Frame(), (Names{"SpriteA", "SpriteB", "SpriteC"}));
  // B goes and comes back, and must be drawn neither twice nor not at all. A stays disabled and C
  // moves to the front, which leaves C, B.
  changer->onUpdate = [this] {
    b->gameObject()->SetActive(false);
    a->SetEnabled(false);
    b->gameObject()->SetActive(true);
    c->transform()->SetSiblingIndex(0);
  };
  EXPECT_EQ(Frame(), (Names{"SpriteC", "SpriteB"}));
  changer->onUpdate = [this] { a->SetEnabled(true); };
  // A returns to its place in the hierarchy, between C and B, and not to the end of the list.
  EXPECT_EQ(Frame(), (Names{"SpriteC", "SpriteA", "SpriteB"}));
  EXPECT_EQ(Frame(), (Names{"SpriteC", "SpriteA", "SpriteB"}));  // kept while nothing changes
}

TEST_F(DrawListsTest, ThePassesOfAFrameMayChangeTheScenesForTheNext) {
  ASSERT_EQ(Frame(), (Names{"SpriteA", "SpriteB", "SpriteC"}));
  int passes = 0;
  Graphics::AddPass(10, [&](IDrawSurface&) {
    // The pass stays registered and runs again in the second frame; the counter keeps it from
    // destroying A twice.
    if (++passes == 1) {
      Destroy(a->gameObject());
      MakeSprite("D", "SpriteD", "Chips");
    }
  });
  EXPECT_EQ(Frame(), (Names{"SpriteA", "SpriteB", "SpriteC"}));  // drawn before the pass ran
  // A is gone and D, the newest root, is drawn last.
  EXPECT_EQ(Frame(), (Names{"SpriteB", "SpriteC", "SpriteD"}));
}

TEST_F(DrawListsTest, MainCameraFollowsTagsAndEnabledCameras) {
  // Made without a tag and after the fixture's camera, so at first it loses on both counts.
  Camera* second = MakeCamera("Second", 5);
  EXPECT_EQ(Camera::main(), camera);
  camera->gameObject()->tag = "";  // a plain field: read at every call
  EXPECT_EQ(Camera::main(), camera);  // the first enabled one
  second->gameObject()->tag = "MainCamera";
  // The tag now outweighs the age of the fixture's camera, which is still enabled.
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), camera);
  Destroy(camera->gameObject());
  // The remaining camera has the tag but its object is hidden, so there is none until it is shown
  // again.
  EXPECT_EQ(Camera::main(), nullptr);
  second->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), second);
}

// Sprites far off screen are skipped by a cheap test first: across the screen's edge, under
// turned and unevenly scaled parents, it skips exactly what the exact test skips.
TEST_F(DrawListsTest, OffScreenSkipMatchesTheExactTest) {
  // With the fixture's sprites gone, anything the recorder sees can only be S.
  Destroy(a->gameObject());
  Destroy(b->gameObject());
  Destroy(c->gameObject());
  Transform* top = GameObject::Create("Top")->transform();
  // Uneven scales above a turned child shear it, which is where a simplified bound is most likely
  // to disagree with the full computation.
  top->localScale = {3, 0.5f, 1};
  top->localRotation = Quaternion::AngleZ(30);
  Transform* mid = GameObject::Create("Mid", top)->transform();
  mid->localPosition = {0.25f, -0.5f, 0};
  mid->localRotation = Quaternion::AngleZ(-75);
  mid->localScale = {0.7f, 1.9f, 1};
  SpriteRenderer* s = MakeSprite("S", "SpriteS", "Chips", 0, {}, mid);
  // Lets the destroys take effect before the first drawing; the loop below renders without
  // stepping.
  Step();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  int drawnCount = 0, skipped = 0;
  // Walks a slanted line in steps of 0.05 from far off one side, across the screen and off the
  // other, so both edges of visibility are crossed finely.
  for (float x = -60; x <= 60; x += 0.05f) {
    s->transform()->localPosition = {x, 0.3f * x, 0};
    const Transform::Pose pose = s->transform()->WorldPose();
    const float ppu = camera->PixelsPerUnit();
    // However it is turned, a w by h rectangle spans at most w + h along either axis, so this sum
    // bounds the sprite without its angle. A 1 x 1 sprite scaled by 2 and 0.5 gives 2.5 units, or
    // 480 pixels at the 192 per unit of this camera.
    const float reach = (std::fabs(s->size().x * pose.scale.x) + std::fabs(s->size().y * pose.scale.y)) * ppu;
    const Vector3 at = camera->WorldToScreenPoint(pose.position);
    // Skipped only when the whole reach lies beyond one edge; a sprite whose reach just touches
    // the edge still counts as drawn.
    const bool exact = !(at.x + reach < 0 || at.x - reach > w || at.y + reach < 0 || at.y - reach > h);
    Recorder r;
    Graphics::RenderFrame(r);
    ASSERT_EQ(!r.drawn.empty(), exact) << "at x " << x;
    (exact ? drawnCount : skipped)++;
  }
  // Both outcomes must have occurred, or the comparison in the loop would have proved only one
  // side.
  EXPECT_GT(drawnCount, 0);
  EXPECT_GT(skipped, 0);
}

}  // namespace
