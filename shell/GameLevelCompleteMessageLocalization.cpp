/*
 * Picks one of two configured animations by the current language and plays it once, unlooped, on
 * track 0; without a localization service the default one plays.
 */
#include "shell/GameLevelCompleteMessageLocalization.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "shell/LocalizationService.h"

ENGINE_COMPONENT(GameLevelCompleteMessageLocalization, "GameLevelCompleteMessageLocalization");

void GameLevelCompleteMessageLocalization::OnEnable() {
  engine::SkeletonAnimation* s = skeletonGraphic.Get();
  if (!s) return;
  LocalizationService* l = LocalizationService::Instance();
  bool ru = l && l->CurrentLanguage() == "RU";
  s->SetAnimation(0, ru ? animationRu : animationDefault, false);
}
