/*
 * Turns numbers and durations into display text, reads prices back from text and counts words and
 * characters. The counting methods and PriceToFloat walk the text through NextCodePoint, which
 * moves their index on, so those loops have no increment of their own. Unit suffixes come from
 * LocalizationService, or are the bare keys when there is no service. Nothing is kept between
 * calls.
 */
#include "shell/StringExtend.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/io/Log.h"
#include "shell/LocalizationService.h"

namespace {

std::string Loc(const char* key) {
  LocalizationService* l = LocalizationService::Instance();
  return l ? l->Localize(key) : std::string(key);
}

// Decodes one UTF-8 code point at s[i]; advances i. Invalid bytes count as one character.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  // Needs i below s.size(). The lead byte tells how many bytes follow: C3 A9 has one, and 0x03
  // shifted by 6 bits plus 0x29 gives U+00E9.
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
  uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  ++i;
  // The size check ends a sequence cut off by the end of the text instead of reading past it.
  for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

bool IsLetter(uint32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
  // Punctuation, symbols and spaces outside ASCII; everything else in the scripts the game
  // uses (Latin, Greek, Cyrillic, Arabic, Thai, CJK...) counts as a letter.
  if (cp < 0xC0) return cp == 0xAA || cp == 0xB5 || cp == 0xBA;
  if (cp == 0xD7 || cp == 0xF7) return false;
  if (cp >= 0x2000 && cp <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
  if (cp >= 0x3000 && cp <= 0x303F) return false;  // CJK punctuation
  if (cp >= 0xFE30 && cp <= 0xFE4F) return false;
  if (cp >= 0xFF00 && cp <= 0xFF20) return false;  // full-width punctuation and digits
  if (cp >= 0x0300 && cp <= 0x036F) return false;  // combining marks
  if (cp >= 0x1F000) return false;                 // emoji and symbols
  return true;
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

std::string StringExtend::FormatThousands(int value) {
  // Widened to 64 bits before negating, because the smallest int has no positive counterpart in
  // int.
  std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A blank goes in where a multiple of three digits remains: 1234567 has seven digits, so
    // before the digits at 1 and 4.
    if (i > 0 && (n - i) % 3 == 0) out += ' ';
    out += digits[static_cast<size_t>(i)];
  }
  return value < 0 ? "-" + out : out;
}

std::string StringExtend::GetTimerString(int secondsCount) {
  if (secondsCount <= 0) return "00:00";
  if (secondsCount < 3600) return std::to_string(secondsCount / 60) + ":" + TwoDigits(secondsCount % 60);
  if (secondsCount < 86400) {
    int minutes = (secondsCount / 60) % 60;
    // An exact hour therefore shows one minute: 7200 gives 2 hours and 01 minutes.
    if (minutes == 0) minutes = 1;
    return std::to_string(secondsCount / 3600) + Loc("hoursString") + " " + TwoDigits(minutes) + Loc("minutesString");
  }
  int days = secondsCount / 86400;
  // What is left after whole days: 97200 seconds are 27 hours, less 24 for one day, so 3.
  int hours = secondsCount / 3600 - 24 * days;
  if (hours == 0) hours = 1;
  return std::to_string(days) + Loc("daysString") + " " + std::to_string(hours) + Loc("hoursString");
}

std::string StringExtend::GetTimeString(int minutesCount, bool trunc, bool countHoursOnly) {
  int m = minutesCount < 2 ? 1 : minutesCount;
  // 1565 minutes split into 1 day, 2 hours and 5 minutes.
  int days = m / 1440, hours = (m / 60) % 24, mins = m % 60;
  // Hours run on past a day here: 1565 minutes give 26. Without trunc, countHoursOnly changes
  // nothing and the full form follows.
  if (trunc && countHoursOnly) return std::to_string(m / 60) + Loc("hoursString");
  if (trunc) {
    if (m >= 1440) return std::to_string(days) + Loc("daysString");
    if (hours > 0) return std::to_string(hours) + Loc("hoursString");
    return std::to_string(mins) + Loc("minutesString");
  }
  std::string out;
  if (m >= 1440) out += std::to_string(days) + Loc("daysString") + " ";
  if (hours > 0) out += std::to_string(hours) + Loc("hoursString") + " ";
  if (mins > 0) out += std::to_string(mins) + Loc("minutesString");
  return out;
}

float StringExtend::PriceToFloat(std::string_view price) {
  if (price.empty()) return 0;
  // The number: digits and the separators that follow the first digit; blanks and no-break
  // spaces (U+00A0, U+202F) inside it are group separators and dropped.
  std::string token;
  // Separators before the first digit are skipped and trailing ones cut off, so the full stop of
  // "1 746,38 p." does not count and the token is "1746,38".
  for (size_t i = 0; i < price.size();) {
    uint32_t cp = NextCodePoint(price, i);
    if (cp >= '0' && cp <= '9') token += static_cast<char>(cp);
    else if ((cp == ',' || cp == '.') && !token.empty()) token += static_cast<char>(cp);
  }
  while (!token.empty() && (token.back() == ',' || token.back() == '.')) token.pop_back();
  if (token.empty()) return 0;

  std::vector<size_t> seps;
  for (size_t i = 0; i < token.size(); ++i)
    if (token[i] == ',' || token[i] == '.') seps.push_back(i);

  std::string number;
  auto digitsOnly = [](std::string_view s) {
    std::string d;
    for (char c : s)
      if (c >= '0' && c <= '9') d += c;
    return d;
  };
  if (seps.size() <= 1) {
    number = token;
    // "1,299" and "15.000": a lone separator with exactly three digits after it, and one to
    // three before it that are not a lone 0, groups thousands; "4,99" and "0,500" are decimals.
    size_t before = seps.empty() ? 0 : seps[0], after = seps.empty() ? 0 : token.size() - seps[0] - 1;
    // For "1,299" before is 1 and after is 3, giving 1299; "0,500" fails the test for a lone 0 and
    // becomes 0.5.
    bool thousands = !seps.empty() && after == 3 && before >= 1 && before <= 3 && token.compare(0, before, "0") != 0;
    if (thousands) number = digitsOnly(token);
    else if (!seps.empty()) number[seps[0]] = '.';
  } else {
    char last = token[seps.back()];
    bool earlierSame = false, groupsOfThree = true;
    for (size_t k = 0; k + 1 < seps.size(); ++k) {
      if (token[seps[k]] == last) earlierSame = true;
      // Separators four positions apart have exactly three digits between them.
      if (seps[k + 1] - seps[k] != 4) groupsOfThree = false;
    }
    bool allSame = earlierSame;
    for (size_t k = 0; k + 1 < seps.size(); ++k)
      if (token[seps[k]] != last) allSame = false;
    // The last separator's character occurs once: "1.234,56" becomes "1234", a point and "56".
    if (!earlierSame) {
      // "1,299.99": the last separator is the decimal point.
      number = digitsOnly(token.substr(0, seps.back())) + "." + token.substr(seps.back() + 1);
    } else if (allSame && groupsOfThree && token.size() - seps.back() - 1 == 3) {
      // "1,234,567": only thousands.
      number = digitsOnly(token);
    } else {
      // Mixed or irregular: the first separator is the decimal point, the second ends it.
      number = token.substr(0, seps[1]);
      // "1,23,45" is cut before its second comma and gives 1.23.
      number[seps[0]] = '.';
    }
  }
  double value = 0;
  auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The whole text has to be consumed, so a partly read number also gives 0. from_chars expects a
  // point whatever the locale, hence the replaced commas.
  if (ec != std::errc() || p != number.data() + number.size()) return 0;
  return static_cast<float>(value);
}

void StringExtend::TestPrices() {
  // The second sample is split into two literals because a hex escape would swallow the digits 746
  // after it. Both samples should log about 1746.38.
  for (const char* price : {"1 746,38 p.",
                            "1\xC2\xA0"
                            "746,38\xC2\xA0p."})
    engine::Log(std::string("Price: ") + price + " float: " + std::to_string(PriceToFloat(price)));
}

int StringExtend::CountWords(std::string_view str) {
  int count = 0;
  bool inWord = false, hasLetter = false;
  // Runs one step past the end, where i == str.size() acts as a separator and closes the last
  // word; that test comes first, so str[i] is not read there. "Go 12 now" gives 2, as "12" has no
  // letter.
  for (size_t i = 0; i <= str.size();) {
    bool sep = i == str.size() || str[i] == ' ' || str[i] == '\r' || str[i] == '\n';
    if (sep) {
      if (inWord && hasLetter) ++count;
      inWord = hasLetter = false;
      ++i;
      continue;
    }
    inWord = true;
    if (IsLetter(NextCodePoint(str, i))) hasLetter = true;
  }
  return count;
}

// Digits, blanks and combining marks are left out: "e" followed by U+0301 counts 1 here and 2 in
// CharacterCount.
int StringExtend::CountCharacters(std::string_view str) {
  int count = 0;
  for (size_t i = 0; i < str.size();)
    if (IsLetter(NextCodePoint(str, i))) ++count;
  return count;
}

size_t StringExtend::CharacterCount(std::string_view str) {
  size_t count = 0;
  for (size_t i = 0; i < str.size();) {
    NextCodePoint(str, i);
    ++count;
  }
  return count;
}
