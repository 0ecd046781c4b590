// The Engine's services and their order. Stepping follows this order within a phase: in the
// Input phase HTTP answers arrive after the backend's events; in the Tweens phase tweens,
// animators and skeletons step before particles, and physics last.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Particles.h"
#include "engine/anim/PhysicsWorld.h"
#include "engine/audio/Audio.h"
#include "engine/core/Service.h"
#include "engine/io/HttpPolling.h"

namespace engine::detail {

std::vector<std::unique_ptr<EngineService>> MakeServices() {
  std::vector<std::unique_ptr<EngineService>> s;
  s.push_back(MakeHttpPolling());
  s.push_back(MakeAnimationService());
  s.push_back(MakeParticleService());
  s.push_back(MakePhysicsService());
  s.push_back(MakeAudioService());
  return s;
}

}  // namespace engine::detail
