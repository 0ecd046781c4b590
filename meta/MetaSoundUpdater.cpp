/*
 * Turns each profile update into a switch of the meta music through MetaController; a profile
 * without Settings counts as music off, and only MusicEnabled 1 as on.
 */
#include "meta/MetaSoundUpdater.h"

#include "engine/core/Template.h"
#include "meta/MetaController.h"
#include "protocol/UserData.h"

ENGINE_COMPONENT(MetaSoundUpdater, "MetaSoundUpdater");

void MetaSoundUpdater::UserDataUpdated(const UserData& userData) {
  MetaController* c = MetaController::Instance();
  if (!c || !c->MetaShown() || c->currentMetaMode != MetaMode::Default) return;
  bool on = userData.Settings && userData.Settings->MusicEnabled == 1;
  if (on) c->EnableMetaMusic();
  else c->DisableMetaMusic();
}
