/*
 * Turns each event into one JSON line, appends it to a file and keeps the event in memory. The
 * mutex covers the event list and the clock, and LogEvent holds it from reading the time to
 * storing the event, so file and list share one order. The dependency check stands apart, using an
 * atomic flag and a worker.
 */
#include "engine/sdk/Analytics.h"

#include <atomic>
#include <chrono>
#include <mutex>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/sdk/Workers.h"

namespace engine::sdk {

namespace {

struct State {
  std::mutex mutex;
  std::vector<AnalyticsEvent> events;
  std::function<int64_t()> clock;
};

State& S() {
  static State s;
  return s;
}

std::atomic<bool> gAvailable{true};

int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

void Analytics::CheckDependencies(std::function<void(bool)> done) {
  // Read at the call, so a later SetDependenciesAvailable does not change an answer already on its
  // way.
  bool available = gAvailable.load();
  Workers::JoinAtQuit();
  Workers::Run([done = std::move(done), available] {
    Log::Info(std::string("Analytics: dependency check: ") + (available ? "available" : "unavailable"));
    if (done) done(available);
  });
}

void Analytics::SetDependenciesAvailable(bool available) { gAvailable.store(available); }

void Analytics::LogEvent(std::string_view name, Params params) {
  auto& s = S();
  std::lock_guard lock(s.mutex);  // one writer at a time keeps lines whole and in order
  AnalyticsEvent e;
  // The clock runs with the mutex held, so it must not call back into functions here that lock it.
  e.time = s.clock ? s.clock() : SystemSeconds();
  e.name = std::string(name);
  e.params = std::move(params);
  Json j = Json::object();
  j["time"] = e.time;
  j["name"] = e.name;
  Json p = Json::object();
  // The visit keeps each value's type: 3 is written as a number, "3" as a string. A repeated name
  // keeps its last value in the JSON, though e.params holds both.
  for (const auto& param : e.params) std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
  j["params"] = std::move(p);
  // Replace, not throw, on text that is not UTF-8.
  e.line = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  Files::AppendLine("analytics.jsonl", e.line, Files::Root::Data);
  s.events.push_back(std::move(e));
}

std::vector<AnalyticsEvent> Analytics::events() {
  std::lock_guard lock(S().mutex);
  return S().events;
}

void Analytics::ClearEvents() {
  std::lock_guard lock(S().mutex);
  S().events.clear();
}

void Analytics::SetClock(std::function<int64_t()> unixSeconds) {
  std::lock_guard lock(S().mutex);
  S().clock = std::move(unixSeconds);
}

}  // namespace engine::sdk
