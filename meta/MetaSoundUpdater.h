// Keeps the meta music in step with the music setting while the meta scene is shown in its
// default mode; in the other modes, and before the scene is ready, the music is left alone.
#pragma once

#include "client/UserDataUpdateListener.h"

class MetaSoundUpdater : public UserDataUpdateListener {
 public:
  void UserDataUpdated(const UserData& userData) override;
};
