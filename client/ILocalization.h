// Text by key in the current language (the shell's localization service).
#pragma once

#include <string>

class ILocalization {
 public:
  virtual ~ILocalization() = default;
  virtual std::string Localize(const std::string& key) = 0;
};
