/*
 * Takes one question from set-up to destruction. Start wires the buttons and the background, while
 * Init fills in texts, callbacks and the cancel option. Confirm, Decline and Hide all pass through
 * TakeAnswer, which lets one of them through, and end in Close.
 */
#include "shell/ConfirmDialogue.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationService.h"
#include "shell/MouseDownHandler.h"

ENGINE_COMPONENT(ConfirmDialogue, "ConfirmDialogue");

void ConfirmDialogue::Start() {
  if (engine::Button* b = confirmButton.Get()) b->onClick.AddListener(this, [this] { Confirm(); });
  if (engine::Button* b = declineButton.Get()) b->onClick.AddListener(this, [this] { Decline(); });
  if (engine::Button* b = cancelButton.Get()) b->onClick.AddListener(this, [this] { Hide(); });
  if (MouseDownHandler* bg = bgHandler.Get()) bg->OnMouseDown().AddListener(this, [this] { Hide(); });
}

void ConfirmDialogue::Init(const std::string& messageKey, const std::string& confirmTextKey,
                           const std::string& declineTextKey, std::function<void()> confirm,
                           std::function<void()> decline, bool showCancel) {
  LocalizationService* l = LocalizationService::Instance();
  auto put = [l](engine::Text* text, const std::string& key) {
    if (!text) return;
    // Without a localization service the key itself becomes the text.
    if (l) l->Localize(key, text);
    else text->text = key;
  };
  put(messageText.Get(), messageKey);
  put(confirmText.Get(), confirmTextKey);
  put(declineText.Get(), declineTextKey);
  // Text and picture exclude each other: with confirm key "" and decline key "No", confirming
  // shows its picture and declining its text.
  if (engine::Text* t = confirmText.Get()) t->gameObject()->SetActive(!confirmTextKey.empty());
  if (engine::GameObject* g = confirmImage.Get()) g->SetActive(confirmTextKey.empty());
  if (engine::Text* t = declineText.Get()) t->gameObject()->SetActive(!declineTextKey.empty());
  if (engine::GameObject* g = declineImage.Get()) g->SetActive(declineTextKey.empty());
  onConfirm = std::move(confirm);
  onDecline = std::move(decline);
  if (engine::Button* b = cancelButton.Get()) b->gameObject()->SetActive(showCancel);
  if (MouseDownHandler* bg = bgHandler.Get()) bg->interactable = showCancel;
}

bool ConfirmDialogue::TakeAnswer() {
  if (answered_) return false;
  // Set before any callback runs, so a callback that calls Confirm, Decline or Hide again gets
  // false here and changes nothing.
  answered_ = true;
  for (engine::Button* b : {confirmButton.Get(), declineButton.Get(), cancelButton.Get()})
    if (b) b->interactable = false;
  if (MouseDownHandler* bg = bgHandler.Get()) bg->interactable = false;
  return true;
}

void ConfirmDialogue::Confirm() {
  if (!TakeAnswer()) return;
  // Runs before the dialogue starts to close; an empty function is skipped, so nullptr is a valid
  // callback.
  if (onConfirm) onConfirm();
  Close();
}

void ConfirmDialogue::Decline() {
  if (!TakeAnswer()) return;
  if (onDecline) onDecline();
  Close();
}

void ConfirmDialogue::Hide() {
  if (!TakeAnswer()) return;
  Close();
}

void ConfirmDialogue::Close() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Show", false);
  // The delay leaves time for the hide animation started above, and answered_ keeps the dialogue
  // inert meanwhile.
  engine::Destroy(gameObject(), destroyDelay);
}
