/*
 * Turns the board's reports of created, killed and rainbow-reached items into short-lived text
 * objects. A report has to pass a position check and Active; MakeText then builds the object, and
 * the EventCounterText on it sets its words and schedules its own removal. Created and killed
 * items get fresh texts, while rainbow reports share the one held in activeCounter_ until that
 * object is gone.
 */
#include "level/EventCountTexts.h"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "field/GameParameters.h"
#include "level/LevelEvents.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(EventCounterText, "EventCounterText");
ENGINE_COMPONENT(EventCountTexts, "EventCountTexts");

namespace {
bool IsZero(engine::Vector3 p) { return p.x == 0 && p.y == 0 && p.z == 0; }
}  // namespace

void EventCounterText::SetText(EventEntityType kind, int amount) {
  if (text) text->SetText(LevelEvents::CountText(kind, amount));
}

const std::string& EventCounterText::Shown() const {
  static const std::string kNone;
  return text ? text->GetText() : kNone;
}

engine::Text* EventCounterText::MakeTextObject(engine::Transform* parent, const char* name, float fontSize) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* text = go->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  return text;
}

void EventCounterText::Init(EventEntityType kind, int amount) {
  SetText(kind, amount);
  engine::Destroy(gameObject(), kSingleLife);
}

void EventCounterText::InitCounter(EventEntityType kind, int amount) { SetText(kind, amount); }

void EventCounterText::UpdateCounter(EventEntityType kind, int amount, float waitTime) {
  ++updateCounter;
  // Summed in 64 bits and capped, so a huge total stays at INT_MAX instead of overflowing.
  entitiesCounter = static_cast<int>(std::min<long long>(static_cast<long long>(entitiesCounter) + amount, INT_MAX));
  // The callback keeps the total and step number of its own report, because the members may move
  // on before it runs. With waitTime 0.1, reports of 3 and then 2 in one frame show 3 after 0.1 s
  // and 5 after 0.2 s; the first callback finds 5 instead of 3 and leaves the closing to the
  // second.
  const int total = entitiesCounter;
  const int updates = updateCounter;
  engine::Engine::Get().Invokes().ScheduleCallback(
      this, waitTime * static_cast<float>(updates), [this, kind, total, updates] {
        SetText(kind, total);
        if (entitiesCounter != total) return;  // more arrived meanwhile
        engine::Engine::Get().Invokes().ScheduleCallback(this, updates == 1 ? 1.0f : kCloseDelay, [this] {
          // The object stays for another kCloseDelay with the flag up, so two delays pass between
          // the last of several steps and its removal.
          closing = true;
          engine::Destroy(gameObject(), kCloseDelay);
        });
      });
}

bool EventCountTexts::Active(EventEntityType kind) const {
  if (kind == EventEntityType::None) return false;
  return isActive ? isActive(kind) : LevelEvents::HasActiveEventForEntity(kind);
}

EventCounterText* EventCountTexts::MakeText(engine::Vector3 position) {
  engine::Transform* under = parent;
  if (!under)
    if (Screens* screens = Screens::Instance()) under = screens->transform();
  engine::Text* text = EventCounterText::MakeTextObject(under, "EventCounterText", 48);
  engine::GameObject* go = text->gameObject();
  if (under) go->transform()->SetAsFirstSibling();
  const float z = under ? under->position().z : 0;
  go->transform()->SetPosition({position.x, position.y, z});
  auto* counter = go->AddComponent<EventCounterText>();
  counter->text = text;
  return counter;
}

EventCounterText* EventCountTexts::ShowCountText(EventEntityType kind, int amount, engine::Vector3 position) {
  if (!Active(kind)) return nullptr;
  EventCounterText* t = MakeText(position);
  t->Init(kind, amount);
  return t;
}

void EventCountTexts::ShowTextAndCount(EventEntityType kind, int amount, engine::Vector3 position) {
  if (!Active(kind)) return;
  EventCounterText* t = activeCounter_.Get();
  if (!t) {
    t = MakeText(position);
    activeCounter_ = t;
    // InitCounter writes the text without touching entitiesCounter; UpdateCounter below adds the
    // same amount once, so a first report of 4 totals 4, not 8.
    t->InitCounter(kind, amount);
  }
  t->UpdateCounter(kind, amount, GameParameters::Instance().colorBombEffectEachCellDelay);
}

void EventCountTexts::ItemCreated(GameItem kind, engine::Vector3 position, int amount) {
  if (IsZero(position)) return;
  for (EventEntityType entity : LevelEvents::InitEntities(kind)) ShowCountText(entity, amount, position);
}

void EventCountTexts::ItemsKilled(GameItem kind, ItemColor color, engine::Vector3 position, int amount, float delay) {
  const EventEntityType entity = LevelEvents::KillEntity(kind, color);
  // Whether the event runs is decided at the report, not when the delay ends, which is why the
  // callback goes straight to MakeText.
  if (IsZero(position) || !Active(entity)) return;
  engine::Engine::Get().Invokes().ScheduleCallback(
      this, delay, [this, entity, amount, position] { MakeText(position)->Init(entity, amount); });
}

void EventCountTexts::AffectedByRainbow(engine::Vector3 position, int amount) {
  if (IsZero(position)) return;
  ShowTextAndCount(EventEntityType::GatherByRainbow, amount, position);
}
