#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

class TransformTest : public EngineTest {};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldValuesComposeParentRotationAndScale) {
  GameObject* p = GameObject::Create("p");
  p->transform()->localPosition = {10, 0, 0};
  p->transform()->localRotation = Quaternion::AngleZ(90);
  p->transform()->localScale = {2, 2, 1};
  GameObject* c = GameObject::Create("c", p->transform());
  c->transform()->localPosition = {1, 0, 0};
  ExpectNear(c->transform()->position(), {10, 2, 0});
  ExpectNear(c->transform()->lossyScale(), {2, 2, 1});
  EXPECT_NEAR(c->transform()->rotation().AngleAboutZ(), 90.0f, 1e-3f);
  ExpectNear(p->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});

  c->transform()->SetPosition({0, 0, 0});
  ExpectNear(c->transform()->position(), {0, 0, 0});
}

// A parent at the identity passes a world position through, but only when every ancestor is
// the identity too: a moved, turned or scaled grandparent above it still counts.
TEST_F(TransformTest, SetPositionSeesAncestorsAboveAnIdentityParent) {
  struct Case {
    const char* what;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  } cases[] = {
      {"identity", {0, 0, 0}, {}, {1, 1, 1}},
      {"moved", {3, -2, 0}, {}, {1, 1, 1}},
      {"turned", {0, 0, 0}, Quaternion::AngleZ(90), {1, 1, 1}},
      {"scaled", {0, 0, 0}, {}, {2, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* top = GameObject::Create("top");
    top->transform()->localPosition = c.position;
    top->transform()->localRotation = c.rotation;
    top->transform()->localScale = c.scale;
    GameObject* mid = GameObject::Create("mid", top->transform());
    Transform* leaf = GameObject::Create("leaf", mid->transform())->transform();
    leaf->SetPosition({4, 6, 0});
    ExpectNear(leaf->position(), {4, 6, 0});
    leaf->SetPosition({1, 1, 0}, mid->transform());
    ExpectNear(leaf->position(), {1, 1, 0});
  }
}

TEST_F(TransformTest, SetParentKeepsWorldPositionWhenAskedAndRefusesCycles) {
  GameObject* a = GameObject::Create("a");
  a->transform()->localPosition = {5, 5, 0};
  GameObject* b = GameObject::Create("b");
  b->transform()->localPosition = {1, 1, 0};
  b->transform()->SetParent(a->transform(), true);
  ExpectNear(b->transform()->position(), {1, 1, 0});
  ExpectNear(b->transform()->localPosition, {-4, -4, 0});

  GameObject* c = GameObject::Create("c");
  c->transform()->localPosition = {1, 1, 0};
  c->transform()->SetParent(a->transform(), false);
  ExpectNear(c->transform()->position(), {6, 6, 0});

  a->transform()->SetParent(c->transform());  // c is a's child: refused
  EXPECT_EQ(a->transform()->parent(), nullptr);

  c->transform()->SetParent(nullptr);
  EXPECT_EQ(c->transform()->parent(), nullptr);
  EXPECT_EQ(c->scene(), a->scene());
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivates) {
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* g = GameObject::Create("g");
  g->transform()->SetParent(off->transform());
  EXPECT_TRUE(g->activeSelf());
  EXPECT_FALSE(g->activeInHierarchy());
}

TEST_F(TransformTest, SiblingOrderAndFind) {
  GameObject* p = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", p->transform());
  GameObject* b = GameObject::Create("b", p->transform());
  GameObject::Create("c", b->transform());
  EXPECT_EQ(p->transform()->GetChild(0), a->transform());
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->transform()->GetChild(0), b->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(p->transform()->Find("b/c")->gameObject()->name, "c");
  EXPECT_EQ(p->transform()->Find("b/x"), nullptr);
  EXPECT_EQ(GameObject::Find("p/b/c")->name, "c");
  EXPECT_EQ(GameObject::Find("c")->name, "c");
  b->SetActive(false);
  EXPECT_EQ(GameObject::Find("c"), nullptr);  // Find sees active objects only
  EXPECT_NE(p->transform()->Find("b/c"), nullptr);
}

}  // namespace
