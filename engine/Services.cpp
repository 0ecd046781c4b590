// The Engine's services and their order. Services that others draw into or read from
// (graphics, sorting layers, sprites, input, sound clips) come first, so they are made before and destroyed
// after every service that uses them. Stepping follows this order within a phase: in the
// Input phase the UI routes the pointer after the backend's events, then HTTP answers arrive;
// in the Tweens phase tweens, animators and skeletons step before particles, and physics last;
// in the Render phase the UI lays out before audio syncs its sources.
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
void AddFontService(ServiceSet& set);
void AddUiRendererService(ServiceSet& set);
void AddEventSystemService(ServiceSet& set);
void AddUiService(ServiceSet& set);

void MakeServices(ServiceSet& set) {
  AddGraphicsService(set);
  AddSortingLayerService(set);
  AddSpriteService(set);
  AddInputService(set);
  AddClipService(set);
  AddFontService(set);
  AddUiRendererService(set);
  AddEventSystemService(set);
  AddUiService(set);
  AddHttpPolling(set);
  AddAnimationService(set);
  AddParticleService(set);
  AddPhysicsService(set);
  AddAudioService(set);
}

}  // namespace engine::detail
