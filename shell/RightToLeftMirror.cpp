/*
 * Flips the direct children of an object horizontally when the reading direction changes. Localize
 * compares the wanted direction with the one last applied and does nothing when they agree, since
 * a second flip would undo the first; that same property lets one operation serve both directions.
 */
#include "shell/RightToLeftMirror.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "shell/LocalizationService.h"

ENGINE_COMPONENT(RightToLeftMirror, "RightToLeftMirror");

bool RightToLeftMirror::RightToLeft(const std::string& language) { return language == "AR"; }

void RightToLeftMirror::MirrorX(engine::RectTransform& rect) {
  const engine::Vector2 aMin = rect.anchorMin(), aMax = rect.anchorMax(), pivot = rect.pivot();
  const engine::Vector2 at = rect.anchoredPosition();
  // The old maximum gives the new minimum, keeping the two in order: anchors 0 to 0.3 become 0.7
  // to 1, a pivot of 0.2 becomes 0.8 and a position of 20 becomes -20.
  rect.SetAnchors({1 - aMax.x, aMin.y}, {1 - aMin.x, aMax.y});
  rect.SetPivot({1 - pivot.x, pivot.y});
  rect.SetAnchoredPosition({-at.x, at.y});
}

void RightToLeftMirror::Localize() {
  LocalizationService* l = LocalizationService::Instance();
  const bool want = l && RightToLeft(l->CurrentLanguage());
  if (want == mirrored_) return;
  mirrored_ = want;
  engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t->GetChild(i))) MirrorX(*rect);
}
