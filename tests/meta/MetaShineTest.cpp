// The main meta screen's shine: items lit one after another, the round repeated, stopped by
// disabling and started afresh by enabling.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "meta/MetaScreens.h"
#include "tests/meta/MetaFixture.h"

namespace {

TEST_F(MetaTest, ShineLightsItemsInTurnAndStartsAgainWhenReEnabled) {
  engine::GameObject* root = engine::GameObject::Create("Main");
  engine::GameObject* a = engine::GameObject::Create("A", root->transform());
  engine::GameObject* b = engine::GameObject::Create("B", root->transform());
  root->SetActive(false);
  auto* shine = root->AddComponent<MainMetaScreenIconsShineController>();
  shine->shineDelay = 1;
  shine->eachItemDelay = 0.5f;
  shine->shineItems = {engine::Ref<engine::GameObject>(a), engine::Ref<engine::GameObject>(b)};
  root->SetActive(true);
  auto lit = [&] { return std::pair{a->activeSelf(), b->activeSelf()}; };
  using P = std::pair<bool, bool>;
  // Each check is a tenth of a second past a step of the sequence (steps at 1, 1.5, 2 + 1 = 3, 3.5).
  struct Check {
    float at;
    P expected;
  };
  float now = 0;
  for (const Check& c : {Check{0.9f, P{true, true}}, Check{1.1f, P{true, false}}, Check{1.6f, P{true, true}},
                         Check{2.9f, P{true, true}}, Check{3.1f, P{true, false}}, Check{3.6f, P{true, true}},
                         Check{5.1f, P{true, false}}}) {
    StepSeconds(c.at - now);
    now = c.at;
    EXPECT_EQ(lit(), c.expected) << "at " << c.at;
  }
  shine->SetEnabled(false);
  StepSeconds(3);
  EXPECT_EQ(lit(), (P{true, false}));  // stopped where it was
  shine->SetEnabled(true);
  StepSeconds(0.9f);
  EXPECT_EQ(lit(), (P{true, false}));  // a new round waits its full delay
  b->SetActive(true);
  StepSeconds(0.2f);
  EXPECT_EQ(lit(), (P{true, false}));
}

}  // namespace
