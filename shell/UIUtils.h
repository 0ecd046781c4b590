// Interface helpers: whether the pointer is over the interface, the payment result window, and
// the screen types of event popups by event id.
#pragma once

#include <functional>
#include <string>

#include "field/BoardEnums.h"
#include "shell/ScreenType.h"

struct APIMessage;
namespace engine {
class Transform;
}

class UIUtils {
 public:
  // On mobile builds a raycast of the pointer against the interface; elsewhere the event
  // system's own test.
  static bool MouseOnUI();
  // The first mouse button or a touch went down this frame.
  static bool PressedThisFrame();
  static bool IsPointerOverUIObject();
  // The info window with "Payment_Header" and "Payment_Message", or "Error" and the answer's
  // text when its code is not 200; `action` runs on its button.
  static void ShowPaymentWindow(const APIMessage& apiMessage, std::function<void()> action);
  // The member named eventId + "Popup"; None (logged) when there is none.
  static ScreenType GetEventPopupType(const std::string& eventId);
  // The same lookup; MainMeta (logged) when there is none.
  static ScreenType GetMoneyEventScreenType(const std::string& eventId);
  // Loads the event's popup scene from the bundles ("Scenes/Events", at the version the server
  // gives for its lower-case name) and queues the popup once it is loaded. An event without a
  // popup type loads nothing.
  static void ShowEventPopup(const std::string& eventId);
};
