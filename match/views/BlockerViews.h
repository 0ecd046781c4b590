// Views of the single-cell obstacles: how each is sorted, what a tap plays, and which vanish in
// the frame they die (blockers, cookies, coconuts, chains, ice and walls).
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Particles.h"
#include "match/views/SkeletalItemView.h"
#include "shell/VisualEffects.h"

// Base of the box, dish, ground, log and stone views: sorted so that cells further right and
// further up draw on top.
class BlockerView : public ItemView {
 public:
  bool inverseSorting = false;
  engine::Vector3 lastPosition{100, 100, 0};
  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("inverseSorting", inverseSorting);
  }
  void Update() override;
  void Die() override;
  // The order of a blocker at this cell and world position: x - y, or with `inverseSorting`
  // (int)wx - (int)wy, both truncated toward zero.
  static int SortingOrder(int cellX, int cellY, engine::Vector3 world, bool inverse);

 protected:
  // The blocker step; false when it stopped before the order.
  bool BlockerUpdate();
};

// The box: a skeleton with the skins "Box_1" to "Box_3".
class BoxView : public BlockerView {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Ref<engine::SpriteRenderer> meshRenderer;
  template <class V>
  void Fields(V& v) {
    BlockerView::Fields(v);
    v("skeletonAnimation", skeletonAnimation);
    v("meshRenderer", meshRenderer);
  }
  float Alpha() const override { return alpha < 0 ? 1 : alpha; }
  void SetAlpha(float v) override;
  void SetSpritesOrder(int order) override;
  void Select() override;
};

// The dish's particles follow its visibility.
class DishView : public BlockerView {
 public:
  std::string selectEffectPrefab;
  std::vector<engine::Ref<engine::GameObject>> particles;
  template <class V>
  void Fields(V& v) {
    BlockerView::Fields(v);
    v("selectEffectPrefab", selectEffectPrefab);
    v("particles", particles);
  }
  void Update() override;
  void Select() override;
};

class StoneView : public BlockerView {
 public:
  std::string selectEffectPrefab;
  template <class V>
  void Fields(V& v) {
    BlockerView::Fields(v);
    v("selectEffectPrefab", selectEffectPrefab);
  }
  void Select() override;
};

// The connector a log shows toward the previous log of its row.
class LogTransition : public engine::Component {
 public:
  engine::Ref<engine::GameObject> logTransition;
  template <class V>
  void Fields(V& v) {
    v("logTransition", logTransition);
  }
  void SetTransitionVisible(bool visible);
  bool TransitionVisible() const;
};

// Horizontal logs join left to right, vertical logs bottom to top.
class LogView : public BlockerView {
 public:
  engine::Ref<LogTransition> logTransition;
  template <class V>
  void Fields(V& v) {
    BlockerView::Fields(v);
    v("logTransition", logTransition);
  }
  void Init(ItemData* itemData) override;
  void Die() override;
  // Redraws the connectors of this log and of every log after it in its row.
  void UpdateLogTransition();
};

// A piece whose tap sets its animator's "Tap" and that is gone in the frame it dies: the
// cookie, the coconut and the honey barrel.
class TapAnimatedView : public ItemView {
 public:
  engine::Ref<engine::Animator> animator;
  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("animator", animator);
  }
  void Die() override;
  void Select() override;
};

class CookieView : public TapAnimatedView {
 public:
  void Select() override;
};

class CoconutView : public TapAnimatedView {};

class CoinView : public ItemView {
 public:
  void Die() override;
};

class ChainView : public ItemView {
 public:
  bool inversed = false;
  std::string chainBrokenEfect;  // ItemBrokenEffect template
  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("inversed", inversed);
    v("chainBrokenEfect", chainBrokenEfect);
  }
  void Init(ItemData* itemData) override;
  void Die() override;
  void Select() override;
  void CreateBrokenEffect(float delay);
};

class IceView : public ItemView {
 public:
  std::vector<engine::Ref<BlicksEffect>> blicks;  // two glint emitters
  std::vector<engine::Ref<engine::GameObject>> shineParticles;
  std::string selectEffectPrefab;
  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("blicks", blicks);
    v("shineParticles", shineParticles);
    v("selectEffectPrefab", selectEffectPrefab);
  }
  void Die() override;
  void Select() override;
  void SetSpritesLayer(const std::string& layer, int order) override;
  void Update() override;
};

class PortalInView : public ItemView {
 public:
  engine::Ref<engine::GameObject> particles;
  bool emissionEnabled = false;
  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("particles", particles);
  }
  void EnablePraticles();
  void DisablePraticles();
  void ShowLine(bool visible);
};

class PrillView : public ItemView {};

// Keeps an idol's masks on the sorting order of its main sprite.
class IdolMaskSorter : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> mainSprite;
  engine::Ref<engine::SpriteRenderer> mask1, mask2;  // the masks, drawn as sprite renderers
  int lastOrder = -2147483647 - 1;
  template <class V>
  void Fields(V& v) {
    v("mainSprite", mainSprite);
    v("mask1", mask1);
    v("mask2", mask2);
  }
  void Update() override;
};
