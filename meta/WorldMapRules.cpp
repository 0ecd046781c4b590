/*
 * Computes what a map card shows and moves the strip as plain numbers, with no scene objects. A
 * pointer press and drag set the position directly; release picks the nearest card, and the
 * per-frame update first spends any remaining speed, then eases to the chosen card. A view request
 * travels with that snap as a flag and is reported once, when the snap ends.
 */
#include "meta/WorldMapRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "rules/BuildingsUtil.h"

float WorldMapSliderValue(int sum, int total) {
  if (total <= 0) return 0;
  float value = static_cast<float>(sum) / static_cast<float>(total);
  // Small progress is raised to stay visible: 1 of 8 is 0.125 and becomes 0.32, 3 of 8 stays
  // 0.375, and 0 stays empty.
  if (value > 0 && value < 0.32f) value = 0.32f;
  return value;
}

WorldMapCard GetWorldMapCard(int level, int maxMetaLevel, const UserData& profile) {
  WorldMapCard card;
  const int current = profile.MetaLevel;
  card.header = level <= maxMetaLevel;
  card.comingSoon = level > maxMetaLevel;
  card.locked = current < level;
  card.goldFrame = !card.locked;
  card.lockIcon = card.locked && level <= maxMetaLevel;
  card.overlay = card.locked;
  card.complete = level < current;
  card.viewButton = level < current;
  card.slider = level == current;
  if (card.slider) {
    int64_t sum64 = 0;
    // Negative levels count by their size: 2, -1, 3, 0, 0 give 6, shown as "6/15" with value 0.4
    // from location 2 on. The 64-bit sum keeps five extreme values from overflowing before it is
    // held to int.
    for (int i = 0; i < 5; ++i) sum64 += std::llabs(static_cast<int64_t>(BuildingsUtil::GetBuildingLevel(profile, i)));
    const int sum = static_cast<int>(std::min<int64_t>(sum64, INT_MAX));
    const int total = level < 2 ? 8 : 15;
    card.sliderText = std::to_string(sum) + "/" + std::to_string(total);
    card.sliderValue = WorldMapSliderValue(sum, total);
  }
  return card;
}

UserDataPreview WorldMapLocationPreview(const UserData& profile, int metaLevel) {
  UserDataPreview p;
  p.Id = profile.Id;
  p.UserName = profile.UserName;
  p.AvatarUrl = profile.AvatarUrl;
  p.MetaLevel = metaLevel;
  const int max = BuildingsUtil::GetMaxBuildingLevel(metaLevel);
  UserBuildings b;
  b.Building1 = b.Building2 = b.Building3 = b.Building4 = max;
  b.Building5 = metaLevel == 1 ? 0 : max;
  p.Buildings = b;
  return p;
}

float WorldMapScroller::Clamp(float value) const {
  // With w 1080, c 400 and W 2000 the range is -1260 to 340, the centres of cards 5 and 1. Content
  // narrower than one card would put low above high, which std::clamp does not allow.
  const float low = w / 2 - W + c / 2, high = w / 2 - c / 2;
  if (low > high) return high;
  return std::clamp(value, low, high);
}

int WorldMapScroller::NearestLevel() const {
  // Inverts CentreOf: with w 1080 and c 400, x 340 gives 1, x 140 gives 1.5 and so 2, and x -260
  // gives 2.5 and also 2.
  const float level = std::nearbyint((w / 2 + c / 2 - x) / c);  // the default rounding: halves to even
  // No card width yet, or a position that is no number: the first card. Far outside int's
  // range (a huge strip, a far drag) the conversion is held to it.
  if (!(c > 0) || std::isnan(level)) return 1;
  if (level <= -2147483648.0f) return INT_MIN;
  return level >= 2147483648.0f ? INT_MAX : static_cast<int>(level);
}

void WorldMapScroller::CorrectPosition(int level) {
  correct_ = true;
  correctStart_ = x;
  correctTarget_ = CentreOf(level);
  targetLevel_ = level;
  correctDuration_ = 0;
}

bool WorldMapScroller::SetViewOnItem(int level) {
  if (correct_) return false;
  selectionPending_ = true;
  CorrectPosition(level);
  return true;
}

void WorldMapScroller::Press(float pointerX) {
  pressContentX_ = x;
  pressPointerX_ = pointerX;
  correct_ = false;
  correctDuration_ = 0;
}

void WorldMapScroller::Drag(float pointerX, float frameMovement) {
  inDrag = true;
  // The offset is taken from the press, not added up frame by frame, so the content follows the
  // pointer without drift. No clamp applies until the drag is over.
  x = pressContentX_ + (pointerX - pressPointerX_);
  currentScrollSpeed = std::clamp(frameMovement, -maxScrollSpeed, maxScrollSpeed);
}

void WorldMapScroller::EndDrag() {
  inDrag = false;
  CalculateCorrectPosition();
}

bool WorldMapScroller::Update(float dt) {
  if (inDrag) return false;
  if (currentScrollSpeed != 0) {
    const float before = currentScrollSpeed;
    currentScrollSpeed -= (before > 0 ? 1.0f : -1.0f) * inertiaDecreaseSpeed * dt;
    // A changed sign means friction has passed zero, so the speed stops there instead of
    // reversing, and the snap is aimed anew from where the strip came to rest.
    if ((before > 0) != (currentScrollSpeed > 0) || currentScrollSpeed == 0) {
      currentScrollSpeed = 0;
      CalculateCorrectPosition();
    } else {
      x = Clamp(x + currentScrollSpeed * dt);
    }
    return false;
  }
  if (!correct_) return false;
  correctDuration_ += dt;
  const float t = correctDuration_ / correctTime;
  // The fraction is held to 1, so a long frame lands on the target rather than beyond it.
  x = Clamp(correctStart_ + (correctTarget_ - correctStart_) * std::clamp(t, 0.0f, 1.0f));
  if (t < 1) return false;
  correct_ = false;
  correctDuration_ = 0;
  const bool run = selectionPending_;
  selectionPending_ = false;
  return run;
}
