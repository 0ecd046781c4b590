/*
 * Ties a view's registration to its enabled state; a view enabled before any manager exists stays
 * unregistered until it is enabled again.
 */
#include "client/UserDataUpdateListener.h"

#include "client/UserDataManager.h"

void UserDataUpdateListener::OnEnable() {
  UserDataManager* manager = UserDataManager::Instance();
  if (!manager) return;
  manager->AddListener(this);
  if (manager->HasProfile()) UserDataUpdated(UserDataManager::UserData());
}

void UserDataUpdateListener::OnDisable() {
  if (UserDataManager* manager = UserDataManager::Instance()) manager->RemoveListener(this);
}
