/*
 * Picks a plural category from the last one and two digits in Russian, or from a test for 1 in
 * English.
 */
#include "shell/PluralizeService.h"

PluralizeType PluralizeService::GetPluralizeType(const std::string& language, int value) {
  if (language.empty()) return PluralizeType::other;
  if (language == "RU") {
    int d = value % 10, h = value % 100;
    if (d == 1 && h != 11) return PluralizeType::one;
    // For 112, d is 2 but h is 12, so this fails and the next test gives many; 22 passes as few.
    if ((d == 2 || d == 3 || d == 4) && h != 12 && h != 13 && h != 14) return PluralizeType::few;
    if (d == 0 || d >= 5 || (h >= 11 && h <= 14)) return PluralizeType::many;
    return PluralizeType::other;
  }
  if (language == "EN") return value == 1 ? PluralizeType::one : PluralizeType::other;
  return PluralizeType::other;
}

const char* PluralizeService::Name(PluralizeType type) {
  switch (type) {
    case PluralizeType::one: return "one";
    case PluralizeType::few: return "few";
    case PluralizeType::many: return "many";
    case PluralizeType::other: return "other";
  }
  return "other";
}
