// Sparkle particles on an item, started once per sweep of the board's shine.
#pragma once

#include "engine/core/Component.h"

class ItemView;
class LivesComponent;

class ItemShineView : public engine::Component {
 public:
  ItemShineView();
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
};
