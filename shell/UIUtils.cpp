/*
 * Answers pointer questions for the interface and opens windows and popups. Event popups are found
 * by name: an event id becomes a ScreenType, whose name in turn selects the scene and its bundle
 * version. The popup itself is shown from the load callback, once its scene is there.
 */
#include "shell/UIUtils.h"

#include <any>

#include "client/ServerParameters.h"
#include "client/ServerServices.h"
#include "engine/backend/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/ui/EventSystem.h"
#include "protocol/APIMessages.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/BuildConfiguration.h"
#include "shell/GameItemsLoader.h"
#include "shell/Screens.h"
#include "shell/Utils.h"

bool UIUtils::PressedThisFrame() {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  // Looks at every touch, so a second finger put down while the first is held also counts.
  for (int i = 0; i < engine::Input::touchCount(); ++i)
    if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
  return false;
}

bool UIUtils::MouseOnUI() {
  if (BuildConfiguration::Current().platformMode == PlatformMode::MOBILE) return IsPointerOverUIObject();
  return engine::EventSystem::IsPointerOverUI();
}

bool UIUtils::IsPointerOverUIObject() {
  engine::Vector2 at =
      engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
  return !engine::EventSystem::RaycastAllUI(at).empty();
}

void UIUtils::ShowPaymentWindow(const APIMessage& apiMessage, std::function<void()> action) {
  if (apiMessage.Code == APIMessageCodes::OK)
    ServerServices::InfoWindow().Show(ServerServices::Localize("Payment_Header"),
                                      ServerServices::Localize("Payment_Message"), "", std::move(action));
  else
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), apiMessage.ToString(), "", std::move(action));
}

ScreenType UIUtils::GetEventPopupType(const std::string& eventId) {
  // For example, the id "Race" looks up the name "RacePopup"; the match depends on the id being
  // spelled as in the enum.
  if (auto t = ScreenTypeFromName(eventId + "Popup")) return *t;
  engine::Log("No popup for event " + eventId);
  return ScreenType::None;
}

ScreenType UIUtils::GetMoneyEventScreenType(const std::string& eventId) {
  if (auto t = ScreenTypeFromName(eventId + "Popup")) return *t;
  engine::Log("No screen for money event " + eventId);
  // Callers always get a real screen to open here, unlike GetEventPopupType, whose None means
  // there is nothing to show.
  return ScreenType::MainMeta;
}

void UIUtils::ShowEventPopup(const std::string& eventId) {
  ScreenType type = GetEventPopupType(eventId);
  if (type == ScreenType::None) return;
  std::string name = ScreenTypeName(type);
  int version = BundleVersions::GetBundlesVersion(AssetBundlesLoader::Lower(name));
  // The callback captures only the type, by value, because it may run after this function has
  // returned. It asks for Screens at that moment, and a failed load shows nothing.
  AssetBundlesLoader::LoadScene("Scenes/Events", name, static_cast<uint32_t>(version), [type](bool loaded) {
    if (!loaded) return;
    if (Screens* screens = Screens::Instance()) screens->ShowPopup(type, std::any{}, false);
  });
}
