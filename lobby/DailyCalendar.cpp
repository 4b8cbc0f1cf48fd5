/*
 * Turns a stored date into a day difference from today and, from that, into whether a daily reward
 * is due.
 */
#include "lobby/DailyCalendar.h"

#include <string>

#include "engine/io/Log.h"

std::optional<int> DailyCalendar::DaysFromToday(int year, int month, int day) {
  if (year == 0 && month == 0 && day == 0) return std::nullopt;
  std::optional<int64_t> stored = engine::Clock::CivilDay(year, month, day);
  if (!stored) {
    engine::Log::Once("DailyCalendar.invalid", engine::LogLevel::Warning,
                      "stored date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                          std::to_string(day) + " is no calendar date; read as never");
    return std::nullopt;
  }
  engine::LocalDateTime now = Today();
  std::optional<int64_t> today = engine::Clock::CivilDay(now.year, now.month, now.day);
  // If today has no day number, the stored day stands in for it and the result is 0, which
  // IsNewDay reads as already taken.
  return int(*stored - today.value_or(*stored));
}

bool DailyCalendar::IsNewDay(int year, int month, int day) {
  std::optional<int> d = DaysFromToday(year, month, day);
  // Stored yesterday gives -1 and is due; today gives 0 and a future date a positive number, and
  // neither is due.
  return !d || *d < 0;
}
