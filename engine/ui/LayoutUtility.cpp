/*
 * Settles on one size for an element whose components may each suggest their own. A single scan
 * serves the min, preferred and flexible sizes of both axes, with a member pointer choosing the
 * value to read.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

namespace {
// If a component of priority 0 says 80 and one of priority 1 says 50, the result is 50; if the
// second says -1, it is 80. With no answer at all, the fallback is returned.
float Property(const RectTransform* rect, float (ILayoutElement::*get)() const, float fallback) {
  if (!rect || !rect->gameObject()) return fallback;
  float best = fallback;
  int bestPriority = std::numeric_limits<int>::min();
  for (auto& c : rect->gameObject()->components()) {
    if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
    auto* le = dynamic_cast<ILayoutElement*>(c.get());
    if (!le) continue;
    int p = le->layoutPriority();
    if (p < bestPriority) continue;
    float v = (le->*get)();
    // Skipped before bestPriority is raised, so a component without an opinion does not hide those
    // of lower priority.
    if (v < 0) continue;
    if (p > bestPriority) {
      best = v;
      bestPriority = p;
    } else if (v > best) {
      best = v;
    }
  }
  return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? Property(rect, &ILayoutElement::minWidth, 0) : Property(rect, &ILayoutElement::minHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float pref = axis == 0 ? Property(rect, &ILayoutElement::preferredWidth, 0)
                         : Property(rect, &ILayoutElement::preferredHeight, 0);
  return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? Property(rect, &ILayoutElement::flexibleWidth, 0)
                   : Property(rect, &ILayoutElement::flexibleHeight, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
  if (!rect || !rect->gameObject()) return false;
  for (auto& c : rect->gameObject()->components())
    if (auto* le = dynamic_cast<LayoutElement*>(c.get()); le && le->IsAlive() && le->isActiveAndEnabled() && le->ignoreLayout)
      return true;
  // Disabled LayoutElements don't count, so switching one off brings the element back into the
  // layout.
  return false;
}

}  // namespace engine
