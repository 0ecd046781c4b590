// A yes/no question made by ConfirmDialogueManager: a message, a confirm and a decline button
// (texts by key, or their pictures when the key is empty) and, with showCancel, a cancel
// button and a pressable background. Each answer runs its callback and hides the dialogue,
// whose object goes 1 s later; only the first answer counts.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class MouseDownHandler;

class ConfirmDialogue : public engine::Component {
 public:
  static constexpr float destroyDelay = 1.0f;

  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::Text> confirmText;
  engine::Ref<engine::Text> declineText;
  engine::Ref<engine::GameObject> confirmImage;
  engine::Ref<engine::GameObject> declineImage;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Button> declineButton;
  engine::Ref<engine::Button> cancelButton;
  engine::Ref<MouseDownHandler> bgHandler;

  template <class V>
  void Fields(V& v) {
    v("messageText", messageText);
    v("confirmText", confirmText);
    v("declineText", declineText);
    v("confirmImage", confirmImage);
    v("declineImage", declineImage);
    v("confirmButton", confirmButton);
    v("declineButton", declineButton);
    v("cancelButton", cancelButton);
    v("bgHandler", bgHandler);
  }

  // Keys without a table entry are shown as they are (fixed texts).
  void Init(const std::string& messageKey, const std::string& confirmTextKey, const std::string& declineTextKey,
            std::function<void()> onConfirm, std::function<void()> onDecline, bool showCancel);
  void Init(const std::string& messageKey, std::function<void()> onConfirm, std::function<void()> onDecline,
            bool showCancel) {
    Init(messageKey, "", "", std::move(onConfirm), std::move(onDecline), showCancel);
  }
  void Confirm();
  void Decline();
  // Closes without an answer's callback (the cancel button and the background).
  void Hide();
  bool Answered() const { return answered_; }

  void Start() override;

 private:
  // False once an answer was given: the buttons go inert so a second press does nothing.
  bool TakeAnswer();
  void Close();

  std::function<void()> onConfirm;
  std::function<void()> onDecline;
  bool answered_ = false;
};
