// Plural categories by language; their member names are the suffixes of plural keys
// ("lives_one", "lives_few", ...).
#pragma once

#include <string>

enum class PluralizeType { one = 0, few = 1, many = 2, other = 3 };

class PluralizeService {
 public:
  // RU: one (21, 1), few (2-4, 22-24), many (0, 5-20, 11-14, 111); EN: one for 1; every other
  // language and an empty code: other. The remainders keep the value's sign, so negative
  // Russian values other than multiples of ten come out as other.
  static PluralizeType GetPluralizeType(const std::string& language, int value);
  static const char* Name(PluralizeType type);
};
