// The world map's figures kept apart from its views: what each location card shows, and the
// strip's scroller (centring, clamp, snap to the nearest card, drag, wheel and inertia) on the
// content's horizontal position alone.
#pragma once

#include <string>

#include "protocol/UserData.h"

struct WorldMapCard {
  bool header = false, comingSoon = false;
  bool locked = false, lockIcon = false, overlay = false;
  bool complete = false, viewButton = false;
  bool goldFrame = false;  // else the grey frame
  bool slider = false;
  std::string sliderText;
  float sliderValue = 0;
};

// Cards for locations 1 .. maxMetaLevel, then one coming-soon card. A strip longer than
// kMaxWorldMapLocations cards (a server answer with INT_MAX locations) would hold gigabytes of
// card sizes: it ends there.
constexpr int kMaxWorldMapLocations = 1000;
inline int WorldMapCardCount(int maxMetaLevel) {
  return (maxMetaLevel < 0 ? 0 : maxMetaLevel > kMaxWorldMapLocations ? kMaxWorldMapLocations : maxMetaLevel) + 1;
}
// The card of location `level` for the player of `profile`. The slider sums the buildings'
// levels as built, so an attacked building still counts its level.
WorldMapCard GetWorldMapCard(int level, int maxMetaLevel, const UserData& profile);
// The current card's slider value: sum / total, at least 0.32 when above 0.
float WorldMapSliderValue(int sum, int total);

// A completed location as the world map draws it: the player's own preview in that location,
// every building at its maximum (no fifth building in location 1).
UserDataPreview WorldMapLocationPreview(const UserData& profile, int metaLevel);

// w: width of the visible area, c: width of a card, W: width of the content.
class WorldMapScroller {
 public:
  float w = 1080, c = 400, W = 400;
  float inertiaDecreaseSpeed = 100, maxScrollSpeed = 10, scrollSensitivity = 1, correctTime = 0.15f;

  float x = 0;  // the content's horizontal position
  float currentScrollSpeed = 0;
  bool inDrag = false;

  // The position that centres the card of `level`.
  float CentreOf(int level) const { return c / 2 + w / 2 - c * static_cast<float>(level); }
  // Between the last card centred and the first card centred.
  float Clamp(float value) const;
  // The nearest card to the present position (halves to even).
  int NearestLevel() const;

  void Initiate(int metaLevel) { x = CentreOf(metaLevel); }
  // Starts a snap toward `level`.
  void CorrectPosition(int level);
  void CalculateCorrectPosition() { CorrectPosition(NearestLevel()); }
  bool Snapping() const { return correct_; }
  int TargetLevel() const { return targetLevel_; }
  // Unless a snap runs: remember the action and snap (true when accepted).
  bool SetViewOnItem(int level);
  void ForgetSelection() { selectionPending_ = false; }
  bool SelectionPending() const { return selectionPending_; }

  // Pointer events, in the content's units.
  void Press(float pointerX);
  void Drag(float pointerX, float frameMovement);
  void EndDrag();
  void Wheel(float amount) { x = Clamp(x + amount * scrollSensitivity); }
  // One frame; true when a snap ended with a pending action, which is then forgotten.
  bool Update(float dt);

 private:
  bool correct_ = false;
  float correctStart_ = 0, correctTarget_ = 0, correctDuration_ = 0;
  bool selectionPending_ = false;
  int targetLevel_ = 0;
  float pressContentX_ = 0, pressPointerX_ = 0;
};
