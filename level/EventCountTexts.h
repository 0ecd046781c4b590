// The floating "+N" texts of the level's event counts, shown over the board when one of the
// player's running events counts that kind now. A single text shows for 1.5 s; the
// accumulating text of a colour bomb steps with its bolts (one step per report, each
// `waitTime` later than the one before) and closes 0.3 s after its last step (1 s when it
// had one step). A report with the zero position shows nothing.
//
//   texts->ItemCreated(GameItem::LineVertical, cellPosition, 1);  // after counting it
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "field/BoardEnums.h"
#include "protocol/ServerEnums.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class EventCounterText : public engine::Component {
 public:
  static constexpr float kSingleLife = 1.5f;
  static constexpr float kCloseDelay = 0.3f;

  engine::Text* text = nullptr;  // the text on the same object
  int updateCounter = 0;         // updates received
  int entitiesCounter = 0;       // the running total shown
  bool closing = false;          // the closing animation runs

  // A single text that goes 1.5 s later.
  void Init(EventEntityType kind, int amount);
  // An accumulating text: only the first text.
  void InitCounter(EventEntityType kind, int amount);
  // One more report of `amount`: the total shows `waitTime` x updates later; when nothing came
  // meanwhile the text closes.
  void UpdateCounter(EventEntityType kind, int amount, float waitTime);
  const std::string& Shown() const;
  // A centred one-line text object under `parent` (these texts and the exit view's icon).
  static engine::Text* MakeTextObject(engine::Transform* parent, const char* name, float fontSize);

 private:
  void SetText(EventEntityType kind, int amount);
};

class EventCountTexts : public engine::Component {
 public:
  // The texts of the game scene created last (none outside a level).
  static EventCountTexts* Instance() { return instance_.Get(); }
  void Awake() override { instance_ = this; }

  // The level's counts (not owned; none in tests and tools).
  const std::map<EventEntityType, int>* counts = nullptr;
  // Whether a running event counts the kind now (the profile's events by default).
  std::function<bool(EventEntityType)> isActive;
  // Where the texts go (first child, so they lie behind its others); the screens registry's
  // object by default, the scene root without one.
  engine::Transform* parent = nullptr;

  // The board's reports, after they are counted.
  void ItemCreated(GameItem kind, engine::Vector3 position, int amount);
  void ItemsKilled(GameItem kind, ItemColor color, engine::Vector3 position, int amount, float delay);
  void AffectedByRainbow(engine::Vector3 position, int amount);

  EventCounterText* ShowCountText(EventEntityType kind, int amount, engine::Vector3 position);
  void ShowTextAndCount(EventEntityType kind, int amount, engine::Vector3 position);
  EventCounterText* ActiveCounter() const { return activeCounter_.Get(); }

 private:
  bool Active(EventEntityType kind) const;
  EventCounterText* MakeText(engine::Vector3 position);
  engine::Ref<EventCounterText> activeCounter_;
  static inline engine::Ref<EventCountTexts> instance_;
};
