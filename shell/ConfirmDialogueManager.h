// Makes yes/no dialogues from the confirm-dialogue template, under the screens registry.
//
//   ConfirmDialogueManager::Instance()->ShowConfirmDialogue("ExitQuestion", "Yes", "No",
//       [] { Leave(); }, nullptr, true);
#pragma once

#include <functional>
#include <string>

#include "shell/Singleton.h"

class ConfirmDialogue;

class ConfirmDialogueManager : public Singleton<ConfirmDialogueManager> {
 public:
  // The template the dialogues are made from (content/templates/NAME.json).
  std::string confirmDialogueTemplate = "ConfirmDialogue";

  template <class V>
  void Fields(V& v) {
    v("confirmDialogueTemplate", confirmDialogueTemplate);
  }

  // With texts on both buttons. nullptr (logged) when the template cannot be made.
  ConfirmDialogue* ShowConfirmDialogue(const std::string& messageKey, const std::string& confirmKey,
                                       const std::string& declineKey, std::function<void()> onConfirm,
                                       std::function<void()> onDecline, bool showCancel);
  // With the buttons' pictures instead of texts.
  ConfirmDialogue* ShowConfirmDialogue(const std::string& messageKey, std::function<void()> onConfirm,
                                       std::function<void()> onDecline, bool showCancel);

 private:
  ConfirmDialogue* Make();
};
