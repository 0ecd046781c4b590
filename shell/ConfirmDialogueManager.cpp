/*
 * Instantiates the template, finds the ConfirmDialogue in it and hands the caller's keys and
 * callbacks to its Init. Both ShowConfirmDialogue forms go through Make, so a caller gets either
 * an initialised dialogue or nullptr. A template error is caught and logged here and does not
 * reach the caller.
 */
#include "shell/ConfirmDialogueManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "shell/ConfirmDialogue.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(ConfirmDialogueManager, "ConfirmDialogueManager");

ConfirmDialogue* ConfirmDialogueManager::Make() {
  Screens* registry = Screens::Instance();
  engine::GameObject* made = nullptr;
  try {
    // Without a screens registry the dialogue is made with a null parent.
    made = engine::Instantiate(confirmDialogueTemplate, registry ? registry->transform() : nullptr);
  } catch (const engine::TemplateError& e) {
    engine::Log(std::string("ConfirmDialogueManager: ") + e.what());
    return nullptr;
  }
  // The component need not sit on the template's root, as the made object's children are searched.
  ConfirmDialogue* dialogue = made ? made->GetComponentInChildren<ConfirmDialogue>(true) : nullptr;
  if (!dialogue) {
    engine::Log("ConfirmDialogueManager: template '" + confirmDialogueTemplate + "' has no ConfirmDialogue");
    // An instance without the component cannot be answered or closed, so it is removed again.
    if (made) engine::Destroy(made);
  }
  return dialogue;
}

ConfirmDialogue* ConfirmDialogueManager::ShowConfirmDialogue(const std::string& messageKey,
                                                             const std::string& confirmKey,
                                                             const std::string& declineKey,
                                                             std::function<void()> onConfirm,
                                                             std::function<void()> onDecline, bool showCancel) {
  ConfirmDialogue* d = Make();
  // When Make failed, the callbacks are dropped without being called.
  if (d) d->Init(messageKey, confirmKey, declineKey, std::move(onConfirm), std::move(onDecline), showCancel);
  return d;
}

ConfirmDialogue* ConfirmDialogueManager::ShowConfirmDialogue(const std::string& messageKey,
                                                             std::function<void()> onConfirm,
                                                             std::function<void()> onDecline, bool showCancel) {
  ConfirmDialogue* d = Make();
  if (d) d->Init(messageKey, std::move(onConfirm), std::move(onDecline), showCancel);
  return d;
}
