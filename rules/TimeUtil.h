// The game clock: the device's UTC time shifted by the profile's TimeLapse seconds, and the
// conversions between Unix milliseconds, date-times and texts that every timer uses.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/ServerEnums.h"

struct UserData;

// A calendar date-time. `utc` false means device local time.
struct DateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  bool utc = true;

  DayOfWeek GetDayOfWeek() const;
  int DayOfYear() const;  // 1..366
  bool operator==(const DateTime&) const = default;
};

class TimeUtil {
 public:
  static constexpr int64_t kHourMs = 3600000;
  static constexpr int64_t kDayMs = 86400000;

  // The start (00:00 UTC) of the day that holds `milliseconds`, before 1970 too.
  static int64_t FloorDay(int64_t milliseconds);
  // Device UTC now plus the profile's TimeLapse, in Unix milliseconds. A profile without
  // settings counts as TimeLapse 0.
  static int64_t TimeNow(const UserData& profile);
  static DateTime TimeNowFormat(const UserData& profile);
  static std::string TimeNowString(const UserData& profile);
  static DateTime TimeWithoutTimeLapse();
  // "yyyy-MM-ddTHH:mm:ss", no fraction, no zone.
  static std::string TimeToString(const DateTime& time);
  static std::string TimeToString(int64_t milliseconds);
  // A local date-time is converted with the device's zone first.
  static int64_t TimeToMilliseconds(const DateTime& time);
  static DateTime TimeFromMillisecond(int64_t milliseconds);
  // Monday-first weeks; week 1 holds January 1 (it may be a single day); December days stay
  // in their own year (weeks 53 and 54 exist).
  static int GetWeekOfYear(const DateTime& time);
  static bool IsWeekEven(const DateTime& time) { return GetWeekOfYear(time) % 2 == 0; }
  static int64_t UnixTimeToTimeToMilliseconds(int64_t seconds) { return seconds * 1000; }
};
