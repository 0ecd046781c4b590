/*
 * Guards the account deletion behind a typed word and sends the request. Show prepares the
 * localized word and locks the delete button; the end of each edit compares the input with that
 * word and sets the button's state. DeletePlayer then clears interactable, which also blocks
 * Close, until an error answer sets it again. After success it stays false while the sign-out and
 * the quit run.
 */
#include "platform/account/AccountDeletion.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Utf8.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(AccountDeletionPopup, "AccountDeletionPopup");
ENGINE_COMPONENT(AccountDeletionLabelButton, "AccountDeletionLabelButton");
ENGINE_COMPONENT(AccountDeletionButton, "AccountDeletionButton");

namespace {

// Lowers one code point by range. Where capitals are even and small letters odd, c | 1 does it and
// leaves small letters alone: 0x100 and 0x101 both give 0x101. In the ranges with odd capitals, 1
// is added to odd values only: 0x139 gives 0x13A.
char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0x80) return c;
  // 0xD7 is the multiplication sign, which has no lower case.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  // Must come before the next range, where 0x130 | 1 would give the dotless i, 0x131.
  if (c == 0x130) return 'i';
  if (c >= 0x100 && c <= 0x137) return c | 1;
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
  if (c == 0x1A0 || c == 0x1AF) return c + 1;    // Vietnamese O and U with horn
  if (c >= 0x218 && c <= 0x21B) return c | 1;     // Romanian S and T with comma below
  if (c >= 0x1EA0 && c <= 0x1EF9) return c | 1;   // Vietnamese letters with tone marks
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  return c;
}

}  // namespace

std::string Utf8ToLowerInvariant(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t len = engine::utf8::CodepointLength(lead);
    // A lead byte of 0x80 or above with length 1 is no character of its own, and a sequence cut
    // off by the end of the text is rejected before its bytes are read.
    bool valid = (len > 1 || lead < 0x80) && i + len <= text.size();
    char32_t c = len == 1 ? lead : len == 2 ? (lead & 0x1F) : len == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (size_t k = 1; valid && k < len; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) valid = false;
      // Each continuation byte adds six bits: C3 84 starts as 0x03 and becomes 0xC4, which Lower
      // turns into 0xE4.
      c = (c << 6) | (b & 0x3F);
    }
    if (!valid) {
      // Copies just the one bad byte and tries again at the next, so valid text after it is still
      // lowered.
      out += text[i];
      ++i;
      continue;
    }
    engine::utf8::Append(out, Lower(c));
    i += len;
  }
  return out;
}

void AccountDeletionPopup::Awake() {
  ScreenBase::Awake();
  if (engine::InputField* field = inputField.Get())
    field->onEndEdit.AddListener(this, [this](const std::string& t) { OnInputFieldInputEnd(t); });
  if (engine::Button* close = closeButton.Get()) close->onClick.AddListener(this, [this] { Close(); });
}

void AccountDeletionPopup::OnDestroy() {
  if (engine::InputField* field = inputField.Get()) field->onEndEdit.RemoveAllListeners();
}

void AccountDeletionPopup::Show() {
  ScreenBase::Show();
  deleteText = ServerServices::Localize("Delete");
  std::string hint = ServerServices::Localize("DeleteAccountInputHint");
  // Puts the word to type into each "{0}" of the hint.
  for (size_t at; (at = hint.find("{0}")) != std::string::npos;) hint.replace(at, 3, deleteText);
  if (engine::Text* placeholder = placeholderText.Get()) placeholder->text = hint;
  // Input from an earlier showing is dropped and the button locked again, so the word has to be
  // typed each time.
  if (engine::InputField* field = inputField.Get()) field->SetText("");
  SetDeleteButtonActive(false);
  interactable = true;
}

void AccountDeletionPopup::OnInputFieldInputEnd(const std::string& text) {
  // The empty check keeps an empty field from matching an empty word. With "Delete" as the word,
  // "DELETE" also unlocks the button.
  SetDeleteButtonActive(!deleteText.empty() && Utf8ToLowerInvariant(text) == Utf8ToLowerInvariant(deleteText));
}

void AccountDeletionPopup::SetDeleteButtonActive(bool active) {
  if (engine::CanvasGroup* group = deleteButtonCanvasGroup.Get()) {
    group->interactable = active;
    group->alpha = active ? 1.0f : 0.5f;
  }
}

bool AccountDeletionPopup::DeleteButtonActive() const {
  engine::CanvasGroup* group = deleteButtonCanvasGroup.Get();
  return group && group->interactable;
}

void AccountDeletionPopup::Close() {
  if (!interactable) return;
  if (Screens* s = Screens::Instance()) s->HidePopup(screenType);
  else Hide();
}

void AccountDeletionPopup::DeletePlayer() {
  if (!interactable) return;
  interactable = false;
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) net = NetworkHelper::Create();
  // The popup may be destroyed before the answer comes. The success path does not need it, and the
  // error path checks the Ref before unlocking.
  engine::Ref<AccountDeletionPopup> self(this);
  net->Post<APIMessage>(std::string(APIPaths::DELETE_PLAYER_ACCOUNT), [self](const APIMessage& answer) {
    if (answer.Code == APIMessageCodes::OK) {
      engine::Log("Player account deleted; signing out and quitting");
      auto quit = [] { ServerServices::Device().Quit(); };
      // The quit is handed over as the completion callback, so with a sign-out installed the
      // application quits only when that calls it.
      if (signOut) signOut(quit);
      else quit();
      return;
    }
    if (AccountDeletionPopup* me = self.Get()) me->interactable = true;
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), answer.ToString(), "", {});
  });
}

void AccountDeletionLabelButton::OnClick() {
  if (Screens* s = Screens::Instance()) s->ShowPopup(ScreenType::AccountDeletionPopup, std::any{}, false);
}

void AccountDeletionButton::OnClick() {
  if (AccountDeletionPopup* popup = GetComponentInParent<AccountDeletionPopup>()) popup->DeletePlayer();
}
