#include "liveops/chest/KeyAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Particles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "liveops/chest/RewardScreen.h"

ENGINE_COMPONENT(KeyAnimation, "KeyAnimation");

KeyAnimation::KeyAnimation() { RegisterAnimationEvent("KeyFlyEnd", [this] { KeyFlyEnd(); }); }

void KeyAnimation::Awake() { RegisterMethod("Disable", &KeyAnimation::Disable); }

void KeyAnimation::Fly(engine::Vector3 target) {
  CancelInvoke("Disable");
  // Every flight starts where the template put the key.
  if (!homeKnown_) home_ = transform()->localPosition;
  homeKnown_ = true;
  transform()->localPosition = home_;
  transform()->localScale = {1, 1, 1};
  from_ = transform()->position();
  to_ = target;
  flying_ = true;
  ended_ = false;
  if (engine::Image* img = image.Get()) img->gameObject()->SetActive(true);
  // Switching the object on restarts its animator: a short wait, then the flight.
  gameObject()->SetActive(false);
  gameObject()->SetActive(true);
  if (engine::ParticleSystem* p = particles.Get()) p->Play();
}

void KeyAnimation::Update() {
  if (!flying_) return;
  auto* a = GetComponent<engine::Animator>();
  if (!a || !a->IsInState("Fly")) return;
  // Along an arc toward the lock, turning and shrinking a little as it goes in.
  const float t = std::clamp(a->NormalizedTime(), 0.0f, 1.0f);
  const float e = 1 - (1 - t) * (1 - t);
  engine::Vector3 p = from_ + (to_ - from_) * e;
  p.y += std::sin(t * 3.14159265f) * 120;
  transform()->SetPosition(p);
  const float s = 1 - 0.35f * t;
  transform()->localScale = {s, s, 1};
}

void KeyAnimation::KeyFlyEnd() {
  // One end per flight, however many times the clip reports it.
  if (ended_) return;
  ended_ = true;
  flying_ = false;
  transform()->SetPosition(to_);
  if (engine::Image* img = image.Get()) img->gameObject()->SetActive(false);
  if (engine::ParticleSystem* p = particles.Get()) p->Stop();
  if (RewardScreen* screen = gameObject()->GetComponentInParent<RewardScreen>()) screen->KeyOpensChest();
  Invoke("Disable", 1.0f);
}

void KeyAnimation::Disable() {
  CancelInvoke("Disable");
  flying_ = false;
  if (engine::Image* img = image.Get()) img->gameObject()->SetActive(true);
  transform()->localScale = {1, 1, 1};
  gameObject()->SetActive(false);
}
