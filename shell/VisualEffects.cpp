/*
 * Small decorative components, each working alone on its own object. Some move or fade something
 * in Update; others repeat by scheduling themselves again with Invoke after a random delay, which
 * needs the method registered under the same name first. The creators make objects from named
 * templates, and a template that fails is logged and skipped. The last group copies an alpha from
 * the interface to a skeleton animation, which keeps its own.
 */
#include "shell/VisualEffects.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Particles.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "shell/ExtentionMethods.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(FireBlinkEffect, "FireBlinkEffect");
ENGINE_COMPONENT(BlicksEffect, "BlicksEffect");
ENGINE_COMPONENT(ParticlesEnabler, "ParticlesEnabler");
ENGINE_COMPONENT(CreateEffectOnEnable, "CreateEffectOnEnable");
ENGINE_COMPONENT(SmokeEffect, "SmokeEffect");
ENGINE_COMPONENT(SmokeEffectSteampunk, "SmokeEffectSteampunk");
ENGINE_COMPONENT(ClockHandRotator, "ClockHandRotator");
ENGINE_COMPONENT(Level9BackLightingAnimation, "Level9BackLightingAnimation");
ENGINE_COMPONENT(ShakeAnimation, "ShakeAnimation");
ENGINE_COMPONENT(RandomGameObjectsCreator, "RandomGameObjectsCreator");
ENGINE_COMPONENT(RandomConfetti, "RandomConfetti");
ENGINE_COMPONENT(RandomFireworks, "RandomFireworks");
ENGINE_COMPONENT(PlaySoundFromAnimation, "PlaySoundFromAnimation");
ENGINE_COMPONENT(DisablerFromAnimation, "DisablerFromAnimation");
ENGINE_COMPONENT(TransformFollow, "TransformFollow");
ENGINE_COMPONENT(SkeletonAnimationStartOnEnable, "SkeletonAnimationStartOnEnable");
ENGINE_COMPONENT(SkeletonGraphicAlphaFromCanvasGroup, "SkeletonGraphicAlphaFromCanvasGroup");
ENGINE_COMPONENT(SpineAlphaFromImage, "SpineAlphaFromImage");
ENGINE_COMPONENT(TMPFontFixer, "TMPFontFixer");

namespace {
template <class T>
const T& EffectPick(const std::vector<T>& list) {
  // The list must not be empty, as there would be no valid index; EnableObject checks this first.
  return list[static_cast<size_t>(engine::Random::EffectBelow(list.size()))];
}

// Instantiates a template; nullptr (logged) when it cannot be made.
engine::GameObject* Make(const std::string& name, engine::Transform* parent) {
  try {
    return engine::Instantiate(name, parent);
  } catch (const std::exception& e) {
    engine::Log("Effect " + name + ": " + e.what());
    return nullptr;
  }
}
}  // namespace

// The first rise always takes about 0.6 s, from 0.6 to 0.9 at speed 0.5; later ones use random
// speeds.
void FireBlinkEffect::Start() {
  anim_speed = 0.5f;
  up = true;
  count = 0.6f;
  if (engine::SpriteRenderer* r = fire.Get()) r->color = {1, 1, 1, 0.6f};
}

void FireBlinkEffect::Update() {
  float dt = engine::Time::DeltaTime();
  if (up) {
    // The limit is tested before the step, so the alpha can pass it by one step: 0.895 at speed
    // 0.5 and dt 0.02 becomes 0.905, and the next frame only turns round. Each rise and each fall
    // draws its own speed.
    if (count <= 0.9f) count += anim_speed * dt;
    else {
      up = false;
      anim_speed = engine::Random::EffectRange(minSpeed, maxSpeed);
    }
  } else {
    if (count >= 0.6f) count -= anim_speed * dt;
    else {
      up = true;
      anim_speed = engine::Random::EffectRange(minSpeed, maxSpeed);
    }
  }
  if (engine::SpriteRenderer* r = fire.Get()) r->color = {1, 1, 1, count};
}

BlicksEffect::BlicksEffect() { RegisterMethod("Emit", &BlicksEffect::Emit); }

// The first wait is shorter than the later ones: with delays of 2 to 5 s it is 0 to 3 s. The
// random start keeps several effects enabled together from playing in step.
void BlicksEffect::OnEnable() { Invoke("Emit", engine::Random::EffectRange(0.0f, maxDelay - minDelay)); }

void BlicksEffect::Emit() {
  if (auto* p = GetComponent<engine::ParticleSystem>()) p->Play();
  // Scheduled again even without a particle system, so one added later starts to play.
  Invoke("Emit", engine::Random::EffectRange(minDelay, maxDelay));
}

ParticlesEnabler::ParticlesEnabler() { RegisterMethod("EnableObject", &ParticlesEnabler::EnableObject); }

void ParticlesEnabler::Start() { Invoke("EnableObject", engine::Random::EffectRange(minWaitTime, maxWaitTime)); }

void ParticlesEnabler::EnableObject() {
  if (!objectsToEnable.empty())
    if (engine::GameObject* g = Make(EffectPick(objectsToEnable), transform())) {
      // Activates the copy in case its template is stored inactive. It lives for 10 s, so copies
      // overlap when the waits are shorter.
      g->SetActive(true);
      engine::Destroy(g, 10);
    }
  // Outside the condition, so an empty list or a failed template does not end the repetition.
  Invoke("EnableObject", engine::Random::EffectRange(minWaitTime, maxWaitTime));
}

void CreateEffectOnEnable::OnEnable() {
  if (effect.empty()) return;
  // Made without a parent, so the effect stays where it appeared and outlives the disabling of
  // this object.
  if (engine::GameObject* g = Make(effect, nullptr)) {
    g->transform()->SetPosition(transform()->position());
    engine::Destroy(g, destroyEffectTime);
  }
}

void SmokeEffect::Start() {
  float s = static_cast<float>(speed);
  // Worked out once: a change of `speed` after Start has no effect on the movement.
  moved = vertical() ? engine::Vector3{0, s, 0} : engine::Vector3{s, 0, 0};
}

void SmokeEffect::Update() {
  float dt = engine::Time::DeltaTime();
  // Two pieces take turns in covering the view: one that leaves at one edge re-enters at the
  // opposite edge. Vertical smoke rises from -13 to 13, horizontal smoke runs left from 27 to -27.
  // At speed 2 a full pass takes 13 s or 27 s.
  for (auto* ref : {&smoke_1, &smoke_2}) {
    engine::Transform* t = ref->Get();
    if (!t) continue;
    if (vertical()) {
      t->localPosition += moved * dt;
      // The jump also sets the other two coordinates to 0, so the pieces are expected to run along
      // the axis of their parent.
      if (t->localPosition.y > 13) t->localPosition = {0, -13, 0};
    } else {
      t->localPosition -= moved * dt;
      if (t->localPosition.x < -27) t->localPosition = {27, 0, 0};
    }
  }
}

void ClockHandRotator::Update() {
  timer += engine::Time::DeltaTime();
  if (timer >= stepTime) {
    // At most one step is made per frame, however long the frame was. With a step of 6, a hand at
    // 90 degrees goes to 84.
    timer = 0;
    engine::Vector3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({0, 0, e.z - step});
  }
}

Level9BackLightingAnimation::Level9BackLightingAnimation() {
  RegisterMethod("PlayLightingAnimation", &Level9BackLightingAnimation::PlayLightingAnimation);
}

void Level9BackLightingAnimation::PlayLightingAnimation() {
  if (auto* a = GetComponent<engine::Animator>()) a->SetTrigger("Light");
  // Each call schedules the next, so a single first call keeps the lighting going.
  Invoke("PlayLightingAnimation", engine::Random::EffectRange(minValue, maxValue));
}

void ShakeAnimation::Shake() {
  // Ends the previous shake first, so two shakes never move the transform together.
  shake_.Kill(true);
  shake_ = engine::Tweens::Shake(transform(), duration, shakeMagnitude, shakeType).SetEase(engine::Ease::Linear);
}

engine::Vector3 RandomPosition::GetPosition() const {
  return {engine::Random::EffectRange(min.x, max.x), engine::Random::EffectRange(min.y, max.y), 0};
}

void RandomGameObjectsCreator::Show() {
  // Copies are shuffled, so the configured lists keep their order and each round pairs places and
  // templates anew. They are moved into the coroutine, which goes on after this call returns and
  // needs its own data.
  auto places = positions;
  auto templates = objects;
  ExtentionMethods::Shuffle(places);
  ExtentionMethods::Shuffle(templates);
  show_ = StartCoroutine(ShowSequence(std::move(places), std::move(templates)));
}

// Stops further objects from appearing; those already made stay.
void RandomGameObjectsCreator::Hide() { StopCoroutine(show_); }

engine::Task RandomGameObjectsCreator::ShowSequence(std::vector<RandomPosition> places,
                                                    std::vector<std::string> templates) {
  for (size_t i = 0; i < places.size(); ++i) {
    // The wait comes first, so even the first object appears only after `delay`.
    co_await engine::WaitForSeconds{delay};
    // Fewer templates than places: the templates take turns.
    if (templates.empty()) continue;
    // With five places and two templates the indexes run 0, 1, 0, 1, 0.
    if (engine::GameObject* g = Make(templates[i % templates.size()], transform()))
      g->transform()->localPosition = places[i].GetPosition();
  }
  // The next round is a new coroutine with a new shuffle, stored in show_ so that Hide can stop
  // it. An object that is inactive by then ends the loop.
  if (loop && gameObject()->activeInHierarchy()) Show();
}

void RandomFireworks::Show() {
  RandomGameObjectsCreator::Show();
  // A repeated Show adds fireworks but must not start the looping sound a second time.
  if (soundPlay) return;
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayLoopSound("map_firework_snd", 1);
  soundPlay = true;
}

void RandomFireworks::Hide() {
  // Cleared so that the next Show starts the sound again.
  soundPlay = false;
  if (SoundSheduler* s = SoundSheduler::Instance()) s->StopSound("map_firework_snd", false);
  RandomGameObjectsCreator::Hide();
}

// A looping sound would play on after its object is disabled, so it is stopped here as well.
void RandomFireworks::OnDisable() {
  soundPlay = false;
  if (SoundSheduler* s = SoundSheduler::Instance()) s->StopSound("map_firework_snd", false);
}

// Binds the method to the animation event of this name, so a clip decides the moment of the sound.
PlaySoundFromAnimation::PlaySoundFromAnimation() { RegisterAnimationEvent("PlaySound", [this] { PlaySound(); }); }

void PlaySoundFromAnimation::PlaySound() {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(soundName, 1);
}

DisablerFromAnimation::DisablerFromAnimation() { RegisterAnimationEvent("Disable", [this] { Disable(); }); }

void DisablerFromAnimation::Disable() { gameObject()->SetActive(false); }

void TransformFollow::Update() {
  // Only the position is copied; rotation and scale stay this object's own. Without a target it
  // stays where it is.
  if (engine::Transform* t = transformFollowTo.Get()) transform()->SetPosition(t->position());
}

void SkeletonAnimationStartOnEnable::OnEnable() {
  // Set again on every enable, so an object that is hidden and shown again replays its animation
  // on track 0.
  if (auto* s = GetComponent<engine::SkeletonAnimation>()) s->SetAnimation(0, animationName, loop);
}

void SkeletonGraphicAlphaFromCanvasGroup::Awake() {
  // The search begins at the parent, so a CanvasGroup on this object itself is not the one picked.
  // It runs once, and a later change of parent is not noticed.
  if (gameObject()->parent())
    canvasGroup = engine::Ref<engine::CanvasGroup>(gameObject()->parent()->GetComponentInParent<engine::CanvasGroup>());
  if (!skeletonAnimation) skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
}

void SkeletonGraphicAlphaFromCanvasGroup::OnEnable() {
  // Starts invisible, then takes the group's alpha at once instead of waiting for the next frame.
  // Without a group the skeleton stays invisible.
  if (engine::SkeletonAnimation* s = skeletonAnimation.Get()) s->SetAlpha(0);
  Update();
}

void SkeletonGraphicAlphaFromCanvasGroup::Update() {
  engine::SkeletonAnimation* s = skeletonAnimation.Get();
  engine::CanvasGroup* g = canvasGroup.Get();
  // Written only when the values differ, which spares the skeleton a needless update each frame.
  if (s && g && s->alpha() != g->alpha) s->SetAlpha(g->alpha);
}

void SpineAlphaFromImage::Awake() {
  // Hidden until the first Update copies the image's alpha, so it does not flash at full strength
  // before a fade-in.
  if (engine::SkeletonAnimation* s = skeletonGraphic.Get()) s->SetAlpha(0);
}

void SpineAlphaFromImage::Update() {
  engine::SkeletonAnimation* s = skeletonGraphic.Get();
  engine::Graphic* image = targetImage.Get();
  if (s && image && s->alpha() != image->color.a) s->SetAlpha(image->color.a);
}

void TMPFontFixer::OnEnable() { engine::Log("FIX " + gameObject()->name); }
