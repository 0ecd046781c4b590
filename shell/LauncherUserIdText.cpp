/*
 * Fills the sibling Text with the player's id and checks on each Update() whether a profile has
 * arrived. Once the text has been drawn with a profile the check stops, and a later redraw needs a
 * call to Localize().
 */
#include "shell/LauncherUserIdText.h"

#include "client/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationService.h"

ENGINE_COMPONENT(UserIdText, "UserIdText");

namespace {
bool HasProfile() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile();
}
}  // namespace

void UserIdText::Update() {
  // The id arrives with the login, after the text first ran.
  if (!shownWithProfile_ && HasProfile()) Localize();
}

void UserIdText::Localize() {
  LocalizationService* l = LocalizationService::Instance();
  engine::Text* text = GetComponent<engine::Text>();
  if (!l || !text) return;
  // A true result also proves that the user manager exists, which the id lookup below relies on.
  shownWithProfile_ = HasProfile();
  if (!shownWithProfile_) {
    text->SetText("");
    return;
  }
  std::string value = l->Localize("UserId");
  if (size_t at = value.find("{0}"); at != std::string::npos)
    value.replace(at, 3, UserDataManager::Instance()->UserId());
  text->SetText(value);
  l->SetFont(text);
}
