// The lives display of an obstacle: shows a count (one sprite per count) and throws the debris
// of the life being lost with the kind's hit sound. The board owns the count in ItemData.lives;
// the display only shows what it was last given.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

class ItemView;

class LivesComponent : public engine::Component {
 public:
  std::vector<std::string> sprites;  // entry v - 1 shows v lives
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::vector<std::string> effects;  // ItemBrokenEffect templates; entry v - 1 for the v-th life
  std::vector<engine::Ref<engine::GameObject>> idleEffects;  // entry v - 1 active at v lives
  int lives = 0;

  template <class V>
  void Fields(V& v) {
    v("sprites", sprites);
    v("spriteRenderer", spriteRenderer);
    v("effects", effects);
    v("idleEffects", idleEffects);
  }

  virtual int Lives() const { return lives; }
  virtual void SetLives(int v);
  // Called by the hit rule while `lives` still holds the count before the hit.
  virtual void CreateBrokenEffect(float delay);
  virtual void InitBrokenEffect(int effectIndex, float delay);

  // The hit sound of a kind at the count before the hit: name and volume; "" for none.
  struct HitSound {
    std::string name;
    float volume = 1;
  };
  static HitSound HitSoundFor(int kind, int livesBeforeHit);

 protected:
  ItemView* itemView() const;
};

// Lives as the animator's integer "State" = lives - 1.
class LivesAnimatedComponent : public LivesComponent {
 public:
  engine::Ref<engine::Component> animator;
  template <class V>
  void Fields(V& v) {
    LivesComponent::Fields(v);
    v("animator", animator);
  }
  void SetLives(int v) override;
};

// The box: the skeleton's skin "Box_1" to "Box_3".
class BoxLivesComponent : public LivesComponent {
 public:
  engine::Ref<engine::Component> skeletonAnimation;
  template <class V>
  void Fields(V& v) {
    LivesComponent::Fields(v);
    v("skeletonAnimation", skeletonAnimation);
  }
  void SetLives(int v) override;
};

class CoconutLivesComponent : public LivesComponent {
 public:
  engine::Ref<engine::SpriteRenderer> shadow;
  template <class V>
  void Fields(V& v) {
    LivesComponent::Fields(v);
    v("shadow", shadow);
  }
  void SetLives(int v) override;
};

class IceLivesComponent : public LivesComponent {
 public:
  engine::Ref<engine::GameObject> spriteBig, spriteSmall1, spriteSmall2;
  template <class V>
  void Fields(V& v) {
    LivesComponent::Fields(v);
    v("spriteBig", spriteBig);
    v("spriteSmall1", spriteSmall1);
    v("spriteSmall2", spriteSmall2);
  }
  void SetLives(int v) override;
};

class ChainLivesComponent : public LivesComponent {
 public:
  std::vector<engine::Ref<engine::GameObject>> chains;  // two pieces
  bool inversed = false;                                // the chain view is mirrored
  template <class V>
  void Fields(V& v) {
    LivesComponent::Fields(v);
    v("chains", chains);
    v("inversed", inversed);
  }
  void SetLives(int v) override;
};

// The dish goes off when it loses its next-to-last life.
class DishLivesComponent : public LivesComponent {
 public:
  engine::Ref<engine::GameObject> bombSprite;
  std::string bombEffect;  // template
  template <class V>
  void Fields(V& v) {
    LivesComponent::Fields(v);
    v("bombSprite", bombSprite);
    v("bombEffect", bombEffect);
  }
  void CreateBrokenEffect(float delay) override;
};

// The idol dies one second after it is hit at three lives or fewer.
class IdolLivesComponent : public LivesComponent {
 public:
  engine::Ref<engine::GameObject> maskEffect, idolColorSprite;
  template <class V>
  void Fields(V& v) {
    LivesComponent::Fields(v);
    v("maskEffect", maskEffect);
    v("idolColorSprite", idolColorSprite);
  }
  void CreateBrokenEffect(float delay) override;
};
