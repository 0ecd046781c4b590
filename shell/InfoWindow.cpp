/*
 * Shows one message at a time and queues those that arrive while an unanswered action is up. Show
 * either queues a message or passes it to Display, which fills the controls and makes the window
 * visible. Each way of closing hides the window first and then lets ShowNext take the oldest
 * waiting message.
 */
#include "shell/InfoWindow.h"

#include "client/ServerServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationService.h"

ENGINE_COMPONENT(InfoWindow, "InfoWindow");

void InfoWindow::SingletonAwake() {
  // Publishes this window to client code through ServerServices; OnDestroy withdraws it only if it
  // is still the registered one, so another window's registration survives.
  ServerServices::infoWindow = this;
  HideWindow();
}

void InfoWindow::OnDestroy() {
  if (ServerServices::infoWindow == this) ServerServices::infoWindow = nullptr;
}

void InfoWindow::Start() {
  if (engine::Button* ok = okButton.Get()) ok->onClick.AddListener(this, [this] { OkClick(); });
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener(this, [this] { OnClose(); });
}

void InfoWindow::Show(const std::string& header, const std::string& message, const std::string& buttonText,
                      std::function<void()> action) {
  Message m{header, message, buttonText, std::move(action)};
  if (shown_ && okAction) {
    waiting_.push_back(std::move(m));
    return;
  }
  Display(std::move(m));
}

void InfoWindow::Display(Message m) {
  okAction = std::move(m.okAction);
  // Set on each display, because the same button object serves messages with and without an
  // action.
  if (engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(!okAction);
  LocalizationService* l = LocalizationService::Instance();
  if (engine::Text* h = headerText.Get()) {
    h->text = m.header;
    if (l) l->SetFont(h);
  }
  if (engine::Text* t = messageText.Get()) {
    t->text = m.message;
    if (l) l->SetFont(t);
  }
  if (engine::Button* ok = okButton.Get())
    if (engine::Text* label = ok->GetComponentInChildren<engine::Text>(true)) {
      if (m.buttonText.empty()) {
        label->text = "OK";
        label->font = l ? l->defaultFont : label->font;
      } else {
        label->text = m.buttonText;
        if (l) l->SetFont(label);
      }
    }
  if (engine::GameObject* c = content.Get()) c->SetActive(true);
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;
  }
  shown_ = true;
}

void InfoWindow::HideWindow() {
  if (engine::GameObject* c = content.Get()) c->SetActive(false);
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  shown_ = false;
}

void InfoWindow::ShowNext() {
  // An action may have opened a new message; the queue then waits until that one is closed.
  if (shown_ || waiting_.empty()) return;
  Message next = std::move(waiting_.front());
  waiting_.pop_front();
  Display(std::move(next));
}

void InfoWindow::Hide() {
  HideWindow();
  okAction = nullptr;
  ShowNext();
}

void InfoWindow::OkClick() {
  // The action is taken out before it runs. If it calls Show, the window is hidden and holds no
  // action, so the new message appears at once and its own action is not cleared afterwards.
  std::function<void()> action = std::move(okAction);
  okAction = nullptr;
  HideWindow();
  if (action) action();
  ShowNext();
}

void InfoWindow::OnClose() {
  okAction = nullptr;
  HideWindow();
  ShowNext();
}
