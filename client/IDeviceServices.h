// Device and application services the server client needs: the device's unique identifier
// ("n/a" when it has none), internet reachability and quitting the application.
#pragma once

#include <string>

class IDeviceServices {
 public:
  virtual ~IDeviceServices() = default;
  virtual std::string DeviceUniqueIdentifier() = 0;
  virtual bool InternetReachable() = 0;
  virtual void Quit() = 0;
};
