/*
 * Checks the transform hierarchy of the engine on small trees of game objects. The tests set local
 * values and read back the world values that the chain of parents produces, or set a world
 * position and make sure it reads back the same through those parents. Further tests change the
 * tree itself, by reparenting, reordering siblings and switching objects off, and check what this
 * does to positions, lookups and the active state. The objects live in the engine that the
 * EngineTest fixture provides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // The child's local (1, 0) is scaled by the parent to (2, 0), turned by 90 degrees to (0, 2),
  // then moved by (10, 0) to (10, 2). Scale, rotation and translation must apply in that order.
  ExpectNear(c->transform()->position(), {10, 2, 0});
  ExpectNear(c->transform()->lossyScale(), {2, 2, 1});
  EXPECT_NEAR(c->transform()->rotation().AngleAboutZ(), 90.0f, 1e-3f);
  ExpectNear(p->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});

  // Setting a world position has to undo the parent's move, turn and scale. The world origin is
  // (-10, 0) from the parent, which turned back is (0, 10) and halved is a local (0, 5).
  c->transform()->SetPosition({0, 0, 0});
  ExpectNear(c->transform()->position(), {0, 0, 0});
}

// A parent at the identity passes a world position through, but only when every ancestor is
// the identity too: a moved, turned or scaled grandparent above it still counts.
// The one walk the renderer makes gives exactly the values of the three calls, for a root, a
// short chain and one deeper than its inline chain.
TEST_F(TransformTest, WorldPoseIsExactlyPositionRotationAndScale) {
  GameObject* root = GameObject::Create("root");
  std::vector<Transform*> chain{root->transform()};
  // Uneven scales mixed with turns make the result depend on the order of the steps, while every
  // third link has unit scale. The chain holds 40 transforms, so index 39 is the deepest.
  for (int i = 1; i < 40; ++i) {
    Transform* t = GameObject::Create("n" + std::to_string(i), chain.back())->transform();
    t->localPosition = {0.37f * static_cast<float>(i), -1.3f / static_cast<float>(i), 0.1f};
    t->localRotation = Quaternion::AngleZ(11.7f * static_cast<float>(i));
    t->localScale = i % 3 == 0 ? Vector3{1, 1, 1} : Vector3{1.07f, 0.93f, 1};
    chain.push_back(t);
  }
  root->transform()->localPosition = {3, 4, 0};
  root->transform()->localRotation = Quaternion::AngleZ(-20);
  for (size_t depth : {size_t{0}, size_t{3}, size_t{31}, size_t{32}, size_t{39}}) {
    const Transform* t = chain[depth];
    const Transform::Pose pose = t->WorldPose();
    const Vector3 p = t->position(), s = t->lossyScale();
    const Quaternion r = t->rotation();
    // Compared with == and not within a tolerance: WorldPose must do the same float operations in
    // the same order as the separate calls, or the last bits differ.
    EXPECT_TRUE(pose.position.x == p.x && pose.position.y == p.y && pose.position.z == p.z) << depth;
    EXPECT_TRUE(pose.scale.x == s.x && pose.scale.y == s.y && pose.scale.z == s.z) << depth;
    EXPECT_TRUE(pose.rotation.x == r.x && pose.rotation.y == r.y && pose.rotation.z == r.z && pose.rotation.w == r.w)
        << depth;
  }
}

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
    // The middle object keeps its default pose, so the top one alone decides the result. In the
    // "moved" case the leaf needs local (1, 8) to stand at (4, 6); if the top were skipped, it
    // would land at (7, 4).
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
  // Keeping the world position rewrites the local one: 1 - 5 = -4 on both axes.
  ExpectNear(b->transform()->localPosition, {-4, -4, 0});

  GameObject* c = GameObject::Create("c");
  c->transform()->localPosition = {1, 1, 0};
  c->transform()->SetParent(a->transform(), false);
  // With false the local (1, 1) stays as it is and the world position moves to 5 + 1 = 6.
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
