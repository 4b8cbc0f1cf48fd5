#pragma once
// Analytics stand-in: each event becomes one JSON line {"time","name","params"} in <data>/analytics.jsonl and is
// kept in memory so tests can read what was sent.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::sdk {

struct AnalyticsParam {
  std::string name;
  std::variant<int64_t, double, std::string> value;
  AnalyticsParam(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
  AnalyticsParam(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParam(std::string n, double v) : name(std::move(n)), value(v) {}
  AnalyticsParam(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParam(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
};

struct AnalyticsEvent {
  int64_t time = 0;  // Unix seconds
  std::string name;
  std::vector<AnalyticsParam> params;
  std::string line;  // as written to the file
};

struct Analytics {
  using Params = std::vector<AnalyticsParam>;

  // The answer comes on a worker thread, as the phone's SDK gives it.
  static void CheckDependencies(std::function<void(bool available)> done);
  static void SetDependenciesAvailable(bool available);  // tests and failure runs; default true
  static void LogEvent(std::string_view name, Params params = {});

  static std::vector<AnalyticsEvent> events();  // everything logged in this run
  static void ClearEvents();
  static void SetClock(std::function<int64_t()> unixSeconds);  // default: the system clock
};

}  // namespace engine::sdk
