// The one message window of the game: a header, a message and one button with an optional
// action. A window with an action has no close button, so the player can only press the
// button; the button hides the window first and then runs the action.
//
//   InfoWindow::Instance()->Show(loc->Localize("Error"), message, loc->Localize("Repeat"), [this] { Resend(); });
//
// A message that arrives while a window with an action is up waits behind it and shows once
// that window is answered, so the action (a "Repeat" that resends a request) is never lost.
// Over a window without an action a new message replaces the old one.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "client/IInfoWindow.h"
#include "engine/core/Object.h"
#include "shell/Singleton.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class InfoWindow : public Singleton<InfoWindow>, public IInfoWindow {
 public:
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Text> headerText;
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::GameObject> content;

  template <class V>
  void Fields(V& v) {
    v("okButton", okButton);
    v("closeButton", closeButton);
    v("headerText", headerText);
    v("messageText", messageText);
    v("content", content);
  }

  // Texts come already localized; an empty button text shows "OK" in the default font.
  void Show(const std::string& header, const std::string& message, const std::string& buttonText,
            std::function<void()> okAction) override;
  // Hides the window (its action is dropped); a waiting message shows next.
  void Hide();
  void OkClick();
  void OnClose();

  bool IsShown() const { return shown_; }
  bool HasAction() const { return static_cast<bool>(okAction); }
  size_t WaitingCount() const { return waiting_.size(); }

  void Start() override;
  void OnDestroy() override;

 protected:
  void SingletonAwake() override;

 private:
  struct Message {
    std::string header, message, buttonText;
    std::function<void()> okAction;
  };
  void Display(Message m);
  void HideWindow();
  void ShowNext();

  std::function<void()> okAction;
  bool shown_ = false;
  std::deque<Message> waiting_;
};
