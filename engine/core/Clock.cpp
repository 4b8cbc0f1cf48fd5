/*
 * Turns dates into day counts and back, and tells the time from the system or from a set start
 * plus the unscaled game time since. The calendar maths starts its years in March, so the leap day
 * falls last, and works in eras of 400 years, 146097 days each.
 */
#include "engine/core/Clock.h"

#include <ctime>

#include "engine/core/Time.h"

namespace engine {

namespace {
std::optional<int64_t> fixedStart;
int64_t fixedAtMicros = 0;

// Rounds down where plain division rounds towards zero: FloorDiv(-1, 86400) is -1, so a second
// before 1970 lands on the previous day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Needs a valid date, which CivilDay checks first. For 1 March 2000 the era is 5 and doe is 0,
// giving 730485 - 719468 = 11017.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  int64_t era = FloorDiv(y, 400);
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool Leap(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

int64_t ElapsedSinceFixed() {
  int64_t us = Time::unscaledTimeMicros() - fixedAtMicros;
  return us > 0 ? us / 1000000 : 0;  // the game clock may have been reset since
}
}  // namespace

std::optional<int64_t> Clock::CivilDay(int year, int month, int day) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return std::nullopt;
  int last = kDays[month - 1] + (month == 2 && Leap(year) ? 1 : 0);
  if (day > last) return std::nullopt;
  return DaysFromCivil(year, month, day);
}

LocalDateTime Clock::FromLocalSeconds(int64_t s) {
  int64_t z = FloorDiv(s, 86400);
  int64_t secs = s - z * 86400;
  LocalDateTime t;
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs / 60 % 60);
  t.second = static_cast<int>(secs % 60);
  // Day 0 was a Thursday, hence the 4. The second modulo keeps earlier days in range: z = -5 gives
  // -1, then 6, a Saturday.
  t.dayOfWeek = static_cast<int>(((z + 4) % 7 + 7) % 7);
  z += 719468;
  int64_t era = FloorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  return t;
}

int64_t Clock::UnixSeconds() {
  if (fixedStart) return *fixedStart + ElapsedSinceFixed();
  return static_cast<int64_t>(std::time(nullptr));
}

int64_t Clock::LocalSeconds() {
  if (fixedStart) return *fixedStart + ElapsedSinceFixed();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  auto day = CivilDay(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return (day ? *day : 0) * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

LocalDateTime Clock::LocalNow() { return FromLocalSeconds(LocalSeconds()); }

void Clock::SetNow(std::optional<int64_t> localSeconds) {
  fixedStart = localSeconds;
  // Marks the game time of the call, so the fixed clock starts exactly at the given instant.
  fixedAtMicros = Time::unscaledTimeMicros();
}

}  // namespace engine
