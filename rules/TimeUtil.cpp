/*
 * Converts between Unix milliseconds, calendar date-times and text, with chrono doing the calendar
 * arithmetic. The current game time starts at the wall clock, gains the profile's TimeLapse, and
 * only then becomes a date or text. Date-times made from milliseconds are in UTC; the device's
 * zone matters only when a date-time marked as not UTC is turned back into milliseconds.
 */
#include "rules/TimeUtil.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/WallClock.h"
#include "protocol/CountMath.h"
#include "protocol/UserData.h"

namespace {

using namespace std::chrono;

// Floor division for negative times before 1970.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t UtcToMs(const DateTime& t) {
  year_month_day ymd{year(t.year), month(static_cast<unsigned>(t.month)), day(static_cast<unsigned>(t.day))};
  int64_t days = sys_days(ymd).time_since_epoch().count();
  // 1970-01-02 01:00 gives (1 * 24 + 1) * 60 = 1,500 minutes, or 90,000,000 ms.
  return ((days * 24 + t.hour) * 60 + t.minute) * 60000LL + t.second * 1000LL + t.millisecond;
}

}  // namespace

DayOfWeek DateTime::GetDayOfWeek() const {
  year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                     std::chrono::day(static_cast<unsigned>(day))};
  // c_encoding counts from Sunday 0 to Saturday 6, so DayOfWeek must keep the same numbers.
  return static_cast<DayOfWeek>(weekday(sys_days(ymd)).c_encoding());
}

int DateTime::DayOfYear() const {
  year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                     std::chrono::day(static_cast<unsigned>(day))};
  year_month_day jan1{std::chrono::year(year), January, std::chrono::day(1)};
  return static_cast<int>((sys_days(ymd) - sys_days(jan1)).count()) + 1;
}

int64_t TimeUtil::FloorDay(int64_t ms) { return FloorDiv(ms, kDayMs) * kDayMs; }

int64_t TimeUtil::TimeNow(const UserData& profile) {
  int64_t lapse = profile.Settings ? profile.Settings->TimeLapse : 0;
  // TimeLapse is in seconds; an extreme value saturates instead of overflowing.
  return counts::SaturatingAdd64(engine::WallClock::NowMs(), counts::SaturatingMul64(lapse, 1000));
}

DateTime TimeUtil::TimeNowFormat(const UserData& profile) { return TimeFromMillisecond(TimeNow(profile)); }

std::string TimeUtil::TimeNowString(const UserData& profile) { return TimeToString(TimeNowFormat(profile)); }

DateTime TimeUtil::TimeWithoutTimeLapse() { return TimeFromMillisecond(engine::WallClock::NowMs()); }

std::string TimeUtil::TimeToString(const DateTime& t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

std::string TimeUtil::TimeToString(int64_t milliseconds) { return TimeToString(TimeFromMillisecond(milliseconds)); }

int64_t TimeUtil::TimeToMilliseconds(const DateTime& t) {
  if (t.utc) return UtcToMs(t);
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // A negative value lets mktime work out whether daylight saving applied on that date.
  tm.tm_isdst = -1;
  std::time_t secs = std::mktime(&tm);
  return static_cast<int64_t>(secs) * 1000 + t.millisecond;
}

DateTime TimeUtil::TimeFromMillisecond(int64_t ms) {
  // Rounding down keeps the rest within 0..86,399,999: -1 ms becomes day -1 with rest 86,399,999,
  // which is 1969-12-31 23:59:59.999.
  int64_t days = FloorDiv(ms, kDayMs);
  int64_t rest = ms - days * kDayMs;
  year_month_day ymd{sys_days(std::chrono::days(days))};
  DateTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(rest / kHourMs);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.millisecond = static_cast<int>(rest % 1000);
  t.utc = true;
  return t;
}

int TimeUtil::GetWeekOfYear(const DateTime& t) {
  DateTime jan1{t.year, 1, 1};
  // Days from Monday: Monday 0 .. Sunday 6.
  int jan1FromMonday = (static_cast<int>(jan1.GetDayOfWeek()) + 6) % 7;
  // When January 1 is a Sunday the offset is 6, so January 2 gives (1 + 6) / 7 + 1 = week 2.
  return (t.DayOfYear() - 1 + jan1FromMonday) / 7 + 1;
}
