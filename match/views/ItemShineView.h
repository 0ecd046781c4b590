// Sparkle particles on an item, started once per sweep of the board's shine.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

class ItemView;
class LivesComponent;

class ItemShineView : public engine::Component {
 public:
  ItemShineView();
  ~ItemShineView() override;
  ItemShineView(const ItemShineView&) = delete;
  ItemShineView& operator=(const ItemShineView&) = delete;
  // Every shine view that exists, in no set order: the sweep picks its own from these rather
  // than walking the whole board's hierarchy.
  static const std::vector<ItemShineView*>& All();
  engine::Ref<engine::GameObject> animationParticles;
  engine::Ref<ItemView> itemView;
  engine::Ref<LivesComponent> livesComponent;
  float disableParticklesDelay = 3;
  bool showed = false;

  template <class V>
  void Fields(V& v) {
    v("animationParticles", animationParticles);
    v("itemView", itemView);
    v("livesComponent", livesComponent);
    v("disableParticklesDelay", disableParticklesDelay);
  }

  // Sparkles unless already shown in this sweep, still fading in (alpha below 0.9) or showing
  // no lives.
  virtual void ShowIdleAnimation();
  void DisableParticles();
  void ResetShow() { showed = false; }

 private:
  size_t listed_ = 0;  // its place in All()
};
