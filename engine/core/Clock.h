#pragma once
// Wall clock and calendar dates (daily rewards). A fixed start instant (--now) makes runs repeatable.
#include <cstdint>
#include <optional>

namespace engine {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int dayOfWeek = 4;  // 0 = Sunday
};

struct Clock {
  static LocalDateTime LocalNow();
  static int64_t UnixSeconds();
  // Local time now as seconds since 1970-01-01 00:00 read as universal time.
  static int64_t LocalSeconds();
  // Days since 1970-01-01 of a calendar date; nullopt when no such date exists.
  static std::optional<int64_t> CivilDay(int year, int month, int day);
  static LocalDateTime FromLocalSeconds(int64_t localSeconds);
  // Fixed local start instant (taken as UTC too), advanced by unscaled game time; nullopt: the system clock.
  static void SetNow(std::optional<int64_t> localSeconds);
};

}  // namespace engine
