/*
 * Maps between the SystemLanguage enum and language codes through one table, and works out the
 * device's language. DeviceLanguage() asks the installed hook first; without one it takes the
 * first locale variable that names a language and parses it with FromLocale(), which falls back on
 * the table lookup.
 */
#include "shell/Localization.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {
// Indexed by the enum's value, so the order must match SystemLanguage entry for entry. "ZH-CN"
// stands at 6 and 40, and "EN" at 10 and 42.
constexpr std::array<const char*, 43> kCodes = {
    "AF", "AR", "EU", "BE", "BG", "CA", "ZH-CN", "CS", "DA", "NL", "EN",    "ET",    "FO", "FI",    "FR",
    "DE", "EL", "HE", "HU", "IS", "ID", "IT",    "JA", "KO", "LV", "LT",    "NO",    "PL", "PT-BR", "RO",
    "RU", "SR", "SK", "SL", "ES", "SV", "TH",    "TR", "UK", "VI", "ZH-CN", "ZH-TW", "EN"};

// "de_DE.UTF-8" -> German; "zh_TW" -> ChineseTraditional; "C" -> Unknown.
SystemLanguage FromLocale(std::string_view locale) {
  std::string lang, region;
  size_t i = 0;
  for (; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
    lang += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i])));
  if (i < locale.size() && (locale[i] == '_' || locale[i] == '-'))
    for (++i; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
      region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i])));
  // Three-letter codes, and text that does not start with letters, end here.
  if (lang.size() != 2) return SystemLanguage::Unknown;
  if (lang == "ZH")
    return region == "TW" || region == "HK" ? SystemLanguage::ChineseTraditional : SystemLanguage::Chinese;
  // The table holds "PT-BR" only, so a lookup of plain "PT" would miss; the codes below are
  // likewise absent from it.
  if (lang == "PT") return SystemLanguage::Portuguese;
  if (lang == "HR" || lang == "BS") return SystemLanguage::SerboCroatian;
  if (lang == "NB" || lang == "NN") return SystemLanguage::Norwegian;
  if (lang == "IW") return SystemLanguage::Hebrew;
  if (lang == "IN") return SystemLanguage::Indonesian;
  return Localization::GetLanguage(lang);
}
}  // namespace

std::string Localization::GetLanguage(SystemLanguage language) {
  int i = static_cast<int>(language);
  if (i < 0 || i >= static_cast<int>(kCodes.size())) return "EN";
  return kCodes[static_cast<size_t>(i)];
}

SystemLanguage Localization::GetLanguage(const std::string& code) {
  // The first match wins: "ZH-CN" gives Chinese, not ChineseSimplified, and "EN" gives English,
  // not Unknown.
  for (size_t i = 0; i < kCodes.size(); ++i)
    if (code == kCodes[i]) return static_cast<SystemLanguage>(i);
  return SystemLanguage::Unknown;
}

SystemLanguage Localization::DeviceLanguage() {
  if (deviceLanguage_) return deviceLanguage_();
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string_view first(v);
    first = first.substr(0, first.find(':'));  // LANGUAGE may list several
    // Values that name no language pass the choice to the next variable. Any other value settles
    // it, even if FromLocale() then answers Unknown.
    if (first.empty() || first == "C" || first.rfind("C.", 0) == 0 || first == "POSIX") continue;
    return FromLocale(first);
  }
  return SystemLanguage::Unknown;
}
