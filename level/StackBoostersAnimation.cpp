/*
 * Runs the mascot's show as a fixed timetable started each time the object is enabled. OnEnable
 * puts back what the previous show left changed, plays the start clip and schedules the later
 * steps by name, which is why Awake registers those names first. Both clips are chosen from the
 * streak through Stack and played by Play, which pairs each with a scale tween. The last step
 * deactivates the object, making it ready to be enabled again.
 */
#include "level/StackBoostersAnimation.h"

#include <algorithm>

#include "client/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "protocol/UserData.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(StackBoostersSpineAnimationController, "StackBoostersSpineAnimationController");

// The digit in a clip's name does not follow the streak: 2 gives the "3_" gold clip and 3 the "2_"
// purpur one. The empty string makes Play do nothing.
const char* StackBoostersSpineAnimationController::StartClip(int stack) {
  switch (stack) {
    case 1: return "1_start";
    case 2: return "3_start_gold";
    case 3: return "2_start_purpur";
    default: return "";
  }
}

const char* StackBoostersSpineAnimationController::EndClip(int stack) {
  switch (stack) {
    case 1: return "1_end";
    case 2: return "3_end_gold";
    case 3: return "2_end_purpur";
    default: return "";
  }
}

void StackBoostersSpineAnimationController::Awake() {
  // These strings must match the ones OnEnable passes to Invoke and CancelInvoke.
  RegisterMethod("HideBoosters", &StackBoostersSpineAnimationController::HideBoosters);
  RegisterMethod("EnableParticles", &StackBoostersSpineAnimationController::EnableParticles);
  RegisterMethod("PlaySound", &StackBoostersSpineAnimationController::PlaySound);
  RegisterMethod("Hide", &StackBoostersSpineAnimationController::Hide);
  RegisterMethod("Disable", &StackBoostersSpineAnimationController::Disable);
  // The pieces' own colour, so that fading them leaves the mascot as it is.
  boostersMaterial = customMaterials;
  if (engine::Image* m = customMaterials.Get()) m->SetEnabled(true);
}

// The lastWinStack callback wins over the profile; with neither a callback nor a loaded profile
// the streak counts as 0, which has no clip.
int StackBoostersSpineAnimationController::Stack() const {
  if (lastWinStack) return lastWinStack();
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return 0;
  const auto& boosters = UserDataManager::UserData().Boosters;
  return boosters ? boosters->LastWinStack : 0;
}

void StackBoostersSpineAnimationController::OnEnable() {
  // Shown again before the last show ended: that one's steps go.
  for (const char* m : {"HideBoosters", "EnableParticles", "PlaySound", "Hide", "Disable"}) CancelInvoke(m);
  // HideBoosters leaves the picture at alpha 0, so a new show has to start by making it opaque
  // again.
  if (engine::Image* m = boostersMaterial.Get()) m->color = engine::Color::white();
  if (engine::GameObject* p = particles.Get()) p->SetActive(false);
  Play(StartClip(Stack()), true);
  // Times count from enabling: sound at 0.8 s, fade and particles at 1 s, end clip at 2 s, object
  // off at 3 s. The 0.8 s fade is thus over at 1.8 s, before the end clip begins.
  Invoke("HideBoosters", 1);
  Invoke("EnableParticles", 1);
  Invoke("PlaySound", 0.8f);
  Invoke("Hide", 2);
  Invoke("Disable", 3);
}

void StackBoostersSpineAnimationController::Play(const char* clip, bool start) {
  if (!*clip) return;
  engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  skeleton->SetAnimation(0, clip, false);
  engine::Transform* t = skeleton->transform();
  const float length = skeleton->AnimationDuration(clip);
  if (start) {
    t->localScale = {0.4f, 0.4f, 1};
    // The pop never outlasts the clip: a 1 s clip gives 0.35 s, a 0.2 s clip gives 0.2 s.
    engine::Tweens::Scale(t, 1.0f, std::min(0.35f, length)).SetEase(engine::Ease::OutBack);
  } else {
    // A clip that reports no length still shrinks, over half a second.
    engine::Tweens::Scale(t, 0.0f, length > 0 ? length : 0.5f).SetEase(engine::Ease::InBack);
  }
}

void StackBoostersSpineAnimationController::HideBoosters() {
  // The tween keeps its own reference and checks it at each step, so the picture may be destroyed
  // during the fade.
  engine::Ref<engine::Image> material = boostersMaterial;
  engine::Tweens::To(0.0f, 1.0f, 0.8f, [material](float p) {
    if (engine::Image* m = material.Get()) m->color = engine::Color{1, 1, 1, 1 - p};
  }).SetEase(engine::Ease::InOutQuad);
}

void StackBoostersSpineAnimationController::EnableParticles() {
  if (engine::GameObject* p = particles.Get()) p->SetActive(true);
}

void StackBoostersSpineAnimationController::PlaySound() {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound("puzzle_swap", 0.35f);
}

void StackBoostersSpineAnimationController::Hide() { Play(EndClip(Stack()), false); }

void StackBoostersSpineAnimationController::Disable() { gameObject()->SetActive(false); }
