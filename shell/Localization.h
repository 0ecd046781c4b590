// The device's languages as the platform names them, and their language codes.
#pragma once

#include <functional>
#include <string>

// In the platform's order; Unknown (42) stands for a language the device does not name.
enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown
};

class Localization {
 public:
  // "DE" for German, "PT-BR" for Portuguese, "EN" for Unknown and for values past the list.
  static std::string GetLanguage(SystemLanguage language);
  // The first platform language whose code is `code`, else Unknown.
  static SystemLanguage GetLanguage(const std::string& code);
  // The device's language: from the test hook when set, else from the locale environment
  // (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
  static SystemLanguage DeviceLanguage();
  static void SetDeviceLanguage(std::function<SystemLanguage()> source) { deviceLanguage_ = std::move(source); }

 private:
  static inline std::function<SystemLanguage()> deviceLanguage_;
};
