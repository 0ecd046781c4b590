/*
 * Fills the tooltip that lists a chest's rewards and shows it on a tap. A ConfiguredRewardChest
 * looks its chest up by id when it starts and hands the rewards to the RewardChest on the same
 * object, which passes them through its hint button to the panel and adds the chest's icon to
 * itself. Filling and showing are separate: Init builds the cells, while animation events switch
 * the content on and off.
 */
#include "liveops/RewardsHint.h"

#include <exception>

#include "client/DataLoaders.h"
#include "engine/core/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "liveops/RewardPlans.h"
#include "liveops/RewardsResources.h"
#include "rules/ChestUtils.h"
#include "shell/ChestRewardItem.h"

ENGINE_COMPONENT(RewardsHintPanel, "RewardsHintPanel");
ENGINE_COMPONENT(RewardsInfoPanelShowButton, "RewardsInfoPanelShowButton");
ENGINE_COMPONENT(RewardChest, "RewardChest");
ENGINE_COMPONENT(ConfiguredRewardChest, "ConfiguredRewardChest");

namespace {
// An empty name returns null without a log, and a failed Instantiate is logged and also returns
// null. Callers have to test the result; one bad template then costs one icon and not the whole
// hint.
engine::GameObject* Make(const std::string& name, engine::Transform* parent) {
  if (name.empty()) return nullptr;
  try {
    return engine::Instantiate(name, parent);
  } catch (const std::exception& e) {
    engine::Log("Hint " + name + ": " + e.what());
    return nullptr;
  }
}
// Zero counts as negative here: SignOf(0) is -1.
float SignOf(float v) { return v > 0 ? 1.0f : -1.0f; }
}  // namespace

void RewardsHintPanel::Init(const std::vector<RewardData>& rewards, bool clear) {
  engine::GridLayoutGroup* grid = rewardsContainer.Get();
  if (!grid) return;
  engine::Transform* cells = grid->transform();
  // Runs from the last child down, so the indexes still to visit stay valid even if a destroyed
  // child leaves the list at once.
  if (clear)
    for (int i = cells->childCount() - 1; i >= 0; --i) engine::Destroy(cells->GetChild(i)->gameObject());
  const int n = static_cast<int>(rewards.size());
  grid->constraint = engine::GridConstraint::FixedRowCount;
  grid->constraintCount = reward_plans::HintPanelLines(n);
  auto resources = RewardsResources::Get();
  // Only the signs of the scale are used: a panel at (-2, 1) gives its icons (-0.6, 0.6), and the
  // two negatives on x cancel out.
  const engine::Vector3 panel = transform()->localScale;
  for (const reward_plans::HintCell& cell : reward_plans::HintPanelCells(n)) {
    if (cell.kind == reward_plans::HintCell::Icon) {
      // cell.reward indexes `rewards`, so the cells must be planned from this same vector's size.
      const RewardData& r = rewards[static_cast<size_t>(cell.reward)];
      engine::GameObject* icon = Make(resources ? resources->GetRewardTemplate(r.reward) : "", cells);
      ChestRewardItem* item = icon ? icon->GetComponent<ChestRewardItem>() : nullptr;
      if (!item) continue;
      // Mirrored on an axis, the icon is mirrored too, so it reads normally.
      item->Init(r, 0.6f * SignOf(panel.x), 0.6f * SignOf(panel.y));
      item->ShowImmediately();
    } else if (engine::GameObject* plus = Make(plusTemplate, cells)) {
      // A blank is a plus sign with its text removed: the object still takes up a grid cell, so
      // the cells after it keep their places.
      if (cell.kind == reward_plans::HintCell::Blank)
        if (auto* text = plus->GetComponentInChildren<engine::Text>(true)) engine::Destroy(text->gameObject());
    }
  }
}

// Inside an event's meta button the tap is that button's; no such button exists yet, so the
// hint shows.
void RewardsInfoPanelShowButton::OnClick() { ShowRewards(); }

void RewardsInfoPanelShowButton::ShowRewards() {
  if (RewardsHintPanel* p = infoPanel.Get()) p->Show();
}

// Multiplies the current scale, so calls add up: two calls with 0.5 leave a quarter of the size. A
// negative factor mirrors the panel, which Init sees only if it runs afterwards.
void RewardsInfoPanelShowButton::ScaleHint(float scale) {
  if (RewardsHintPanel* p = infoPanel.Get()) p->transform()->localScale = p->transform()->localScale * scale;
}

void RewardChest::Init(const std::string& chestId, const std::vector<RewardData>& rewards) {
  if (RewardsInfoPanelShowButton* b = hintButton.Get())
    if (RewardsHintPanel* p = b->InfoPanel()) p->Init(rewards, true);
  auto chests = ChestsResources::Get();
  std::string icon = chests ? chests->GetChestIcon(chestId) : "";
  if (engine::GameObject* made = Make(icon, transform())) made->transform()->SetAsFirstSibling();
}

void RewardChest::DisableHint() {
  if (engine::GameObject* i = hintIcon.Get()) i->SetActive(false);
}

void RewardsHintPanel::Awake() {
  HintPanel::Awake();
  RegisterAnimationEvent("Appear", [this] { Appear(); });
  RegisterAnimationEvent("Disappear", [this] { Disappear(); });
}

void RewardsHintPanel::Appear() {
  // Switches the first child and not the panel itself, so the panel's own object stays active
  // between the two events.
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(true);
}

void RewardsHintPanel::Disappear() {
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
}

void ConfiguredRewardChest::Start() {
  RewardChest* chest = GetComponent<RewardChest>();
  if (!chest) return;
  // Stays empty both when the lookup throws and when it finds nothing; either way the chest keeps
  // the look it had in the scene.
  std::optional<ChestData> data;
  try {
    data = ChestUtils::GetChest(ChestsDataLoader::ChestsData(), chestId);
  } catch (const std::exception& e) {
    engine::Log("Chest " + chestId + ": " + e.what());
  }
  if (!data) {
    engine::Log("Chest " + chestId + " is not configured");
    return;
  }
  chest->Init(chestId, data->rewards);
}
