// Number, time and price texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class StringExtend {
 public:
  // Groups of three digits split by a blank: 1234567 -> "1 234 567", -1234 -> "-1 234".
  static std::string FormatThousands(int value);
  // A countdown: "00:00" at 0 or less; "m:ss" below an hour; "1h 05m" below a day (minutes
  // at least 1, two digits); "2d 3h" from a day (hours at least 1). Unit suffixes are the
  // localized "daysString", "hoursString" and "minutesString".
  static std::string GetTimerString(int secondsCount);
  // A duration of minutes (below 2 counts as 1): "1d 2h 5m" in full, the largest unit with
  // trunc, or the total hours with trunc and countHoursOnly. A whole number of hours in full
  // ends with a blank ("2h ").
  static std::string GetTimeString(int minutesCount, bool trunc, bool countHoursOnly);
  // A store price text to a number: blanks and no-break spaces are dropped, currency signs and
  // letters skipped; "4,99 RUB" and "$4.99" give 4.99. With several separators the last one
  // is the decimal point and the others group thousands ("$1,299.99", "1.234,56",
  // "1,234,567"); a lone separator followed by exactly three digits groups them too ("$1,299",
  // "Rp 15.000"), while "4,99" and "0,500" keep their decimals; nonsense gives 0.
  static float PriceToFloat(std::string_view price);
  // Logs the price of two sample texts (a diagnostic).
  static void TestPrices();
  // Parts between blanks and line breaks that hold a letter.
  static int CountWords(std::string_view str);
  // Letters in the text (UTF-8).
  static int CountCharacters(std::string_view str);
  // Characters (code points) in a UTF-8 text.
  static size_t CharacterCount(std::string_view str);
};
