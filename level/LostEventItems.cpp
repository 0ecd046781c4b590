/*
 * Picks one progress event and shows its icon with the count the level has gathered for it. A
 * refresh clears the previous icon, then asks for the active events and their amounts, through the
 * callbacks when they are set and otherwise from the profile and the running level. It ends either
 * with a new icon and amount or with its own object switched off.
 */
#include "level/LostEventItems.h"

#include <algorithm>
#include <exception>

#include "client/DataLoaders.h"
#include "client/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/EventCountTexts.h"
#include "level/LevelEvents.h"

ENGINE_COMPONENT(LostEventItems, "LostEventItems");

namespace {
// The order is the priority: the first active event with a count above zero wins, so an active
// first event with 0 gives way to the second.
constexpr const char* kEvents[] = {"Aerobatics", "AristocratTreasure"};

std::vector<std::string> ProfileActiveEvents() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile() ? users->GetActiveEvents() : std::vector<std::string>{};
}

int LevelAmount(const std::string& eventId) {
  EventCountTexts* level = EventCountTexts::Instance();
  if (!level || !level->counts) return 0;
  try {
    return LevelEvents::EventEntityAmount(*level->counts, EventsDataLoader::EventsData(), eventId);
  } catch (const std::exception&) {
    return 0;  // no events configuration
  }
}

engine::Text* MakeText(engine::Transform* parent, const char* name) {
  return EventCounterText::MakeTextObject(parent, name, 44);
}
}  // namespace

void LostEventItems::Refresh() {
  // The icon is made anew on a successful refresh, so the old one goes first or icons would pile
  // up.
  if (engine::GameObject* old = eventEntity.Get()) engine::Destroy(old);
  eventEntity = nullptr;
  shown_.clear();
  // Unlike the icon, the amount text is made once and reused by later refreshes.
  if (!amountText) {
    amountText = MakeText(transform(), "Amount");
    amountText->transform()->localPosition = {70, 0, 0};
  }
  amountText->SetText("0");
  const std::vector<std::string> active = activeEvents ? activeEvents() : ProfileActiveEvents();
  int amount = 0;
  for (const char* id : kEvents) {
    if (std::find(active.begin(), active.end(), id) == active.end()) continue;
    amount = eventAmount ? eventAmount(id) : LevelAmount(id);
    if (amount > 0) {
      shown_ = id;
      break;
    }
  }
  if (shown_.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  // The event's still icon, first under the view.
  engine::Text* icon = MakeText(transform(), "EventIcon");
  icon->SetText("<sprite name=\"" + shown_ + "\">");
  icon->transform()->SetAsFirstSibling();
  icon->transform()->localPosition = {0, 0, 0};
  eventEntity = icon->gameObject();
  amountText->SetText(std::to_string(amount));
}
