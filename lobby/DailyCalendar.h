#pragma once
// The lobby's once-a-day rule, shared by the intro, the weekly bonus, the roulette and the link rewards.
// Days are compared as calendar dates, so a clock change (a 23- or 25-hour day) moves nothing.
#include <optional>

#include "engine/core/Clock.h"

struct DailyCalendar {
  // Stored date minus today's local date, in whole calendar days (-1: yesterday). Nullopt for a stored
  // date of all zeros (never) and for one that is no calendar date, which is logged once and read as never.
  static std::optional<int> DaysFromToday(int year, int month, int day);
  // A reward stored on that date is due again: never stored, or stored before today.
  static bool IsNewDay(int year, int month, int day);
  static engine::LocalDateTime Today() { return engine::Clock::LocalNow(); }
};
