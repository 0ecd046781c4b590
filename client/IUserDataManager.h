// The profile manager as the server client sees it: the current profile, absent before login.
#pragma once

struct UserData;

class IUserDataManager {
 public:
  virtual ~IUserDataManager() = default;
  virtual const UserData* CurrentUserData() const = 0;
};
