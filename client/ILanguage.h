// The current language of the game's texts (the localization service).
#pragma once

#include <string>

class ILanguage {
 public:
  virtual ~ILanguage() = default;
  virtual std::string CurrentLanguage() = 0;
  // Takes the language when it is available, else the device's; refreshes the texts.
  virtual void SetCurrentLanguage(const std::string& language) = 0;
};
