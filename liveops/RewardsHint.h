// What a chest or a reward step holds, on a tap: the chest button (RewardChest) with its small
// "i" mark, its button (RewardsInfoPanelShowButton) and the tooltip (RewardsHintPanel) that lays
// the icons out with plus signs between them, on one line up to four, on two from five on. A
// panel mirrored at the screen's edge keeps its icons reading normally.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Object.h"
#include "protocol/RewardData.h"
#include "shell/AnimatedPanels.h"
#include "shell/ButtonComponent.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
}  // namespace engine

class RewardsHintPanel : public HintPanel, public engine::AnimationEventReceiver {
 public:
  engine::Ref<engine::GridLayoutGroup> rewardsContainer;
  std::string plusTemplate;
  template <class V>
  void Fields(V& v) {
    HintPanel::Fields(v);
    v("rewardsContainer", rewardsContainer);
    v("plusTemplate", plusTemplate);
  }
  // Fills the grid (emptied first with `clear`); a reward without an icon template is left out.
  void Init(const std::vector<RewardData>& rewards, bool clear);
  // The animator's states call these: the content shows only while the panel is shown.
  void Appear();
  void Disappear();
  void Awake() override;
};

class RewardsInfoPanelShowButton : public ButtonComponent {
 public:
  engine::Ref<RewardsHintPanel> infoPanel;
  template <class V>
  void Fields(V& v) {
    v("infoPanel", infoPanel);
  }
  RewardsHintPanel* InfoPanel() const { return infoPanel.Get(); }
  void OnClick() override;
  void ShowRewards();
  void ScaleHint(float scale);
};

class RewardChest : public engine::Component {
 public:
  engine::Ref<RewardsInfoPanelShowButton> hintButton;
  engine::Ref<engine::GameObject> hintIcon;
  template <class V>
  void Fields(V& v) {
    v("hintButton", hintButton);
    v("hintIcon", hintIcon);
  }
  RewardsInfoPanelShowButton* HintButton() const { return hintButton.Get(); }
  // Fills the hint and puts the chest's icon first among the chest button's children.
  void Init(const std::string& chestId, const std::vector<RewardData>& rewards);
  void DisableHint();
};

// A reward chest that shows a chest of the chests configuration by its id when it starts (the
// location's chest beside the location's progress).
class ConfiguredRewardChest : public engine::Component {
 public:
  std::string chestId;
  template <class V>
  void Fields(V& v) {
    v("chestId", chestId);
  }
  void Start() override;
};
