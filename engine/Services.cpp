// The Engine's services and their order. Services that others draw into or read from
// (graphics, sorting layers, sprites, input, sound clips) come first, so they are made before and destroyed
// after every service that uses them. Stepping follows this order within a phase: in the
// Input phase HTTP answers arrive after the backend's events; in the Tweens phase tweens,
// animators and skeletons step before particles, and physics last.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Particles.h"
#include "engine/anim/PhysicsWorld.h"
#include "engine/audio/Audio.h"
#include "engine/core/Service.h"
#include "engine/io/HttpPolling.h"

namespace engine::detail {

// Defined beside the code each one serves.
void AddGraphicsService(ServiceSet& set);
void AddSortingLayerService(ServiceSet& set);
void AddSpriteService(ServiceSet& set);
void AddInputService(ServiceSet& set);
void AddClipService(ServiceSet& set);

void MakeServices(ServiceSet& set) {
  AddGraphicsService(set);
  AddSortingLayerService(set);
  AddSpriteService(set);
  AddInputService(set);
  AddClipService(set);
  AddHttpPolling(set);
  AddAnimationService(set);
  AddParticleService(set);
  AddPhysicsService(set);
  AddAudioService(set);
}

}  // namespace engine::detail
