// Deleting the game account from the settings. The label button queues the popup; the player
// types the localized word for "delete" (any case) to make the delete button active; deleting
// posts "delete_player_account", signs out of Apple and Facebook and quits the application.
// While the request runs the popup accepts neither a close nor a second deletion; a refused
// deletion shows the error and lets the player try again.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "shell/ButtonComponent.h"
#include "shell/ScreenBase.h"

namespace engine {
class Button;
class CanvasGroup;
class InputField;
class Text;
}  // namespace engine

// The text in lower case, as the invariant culture lowers it: ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic letters; everything else unchanged. Invalid UTF-8 bytes stay.
std::string Utf8ToLowerInvariant(const std::string& text);

class AccountDeletionPopup : public ScreenBase {
 public:
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Text> placeholderText;
  engine::Ref<engine::CanvasGroup> deleteButtonCanvasGroup;
  // The popup's close control, bound to Close() (so it waits while a deletion runs).
  engine::Ref<engine::Button> closeButton;
  std::string deleteText;
  bool interactable = true;

  // The platform sign-out (Apple, then Facebook) run before quitting; while none is installed
  // the deletion quits at once.
  static inline std::function<void(std::function<void()> signOutComplete)> signOut;

  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("inputField", inputField);
    v("placeholderText", placeholderText);
    v("deleteButtonCanvasGroup", deleteButtonCanvasGroup);
    v("closeButton", closeButton);
  }

  using ScreenBase::Show;
  void Show() override;
  void Close();
  void DeletePlayer();
  void OnInputFieldInputEnd(const std::string& text);
  bool DeleteButtonActive() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void SetDeleteButtonActive(bool active);
};

class AccountDeletionLabelButton : public ButtonComponent {
 public:
  void OnClick() override;
};

class AccountDeletionButton : public ButtonComponent {
 public:
  void OnClick() override;
};
