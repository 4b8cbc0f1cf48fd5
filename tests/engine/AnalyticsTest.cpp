/*
 * Logs events and checks them in two places, as JSON lines in analytics.jsonl and as records in
 * memory, then checks that the dependency answer comes from a worker thread. The data directory,
 * clock, event list and availability flag are shared by the process, so each test puts back what
 * it changed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Workers.h"
#include "support/TempDir.h"

using namespace engine;
using namespace engine::sdk;

TEST(Analytics, EventsBecomeJsonLinesAndStayInMemory) {
  testsupport::TempDir dir;
  std::string oldData = Paths::dataDir();
  Paths::SetDataDir(dir.path());
  Analytics::ClearEvents();
  // With a fixed clock the lines can be compared as whole strings, which also pins the order of
  // the keys.
  Analytics::SetClock([] { return int64_t{1767000000}; });

  Analytics::LogEvent("login");
  Analytics::LogEvent("Stage_Clear", {{"StageNumber", 12}, {"MoveCount", 5}});
  // The byte 0xff is not valid UTF-8, yet the line must still parse as JSON.
  Analytics::LogEvent("mixed", {{"ratio", 0.5}, {"who", "a \"b\"\n"}, {"bytes", std::string("\xff")}});

  std::istringstream file(testsupport::ReadFile(dir / "analytics.jsonl"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(file, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"time":1767000000,"name":"login","params":{}})");
  EXPECT_EQ(lines[1], R"({"time":1767000000,"name":"Stage_Clear","params":{"StageNumber":12,"MoveCount":5}})");
  auto j = ParseJson(lines[2], "line");
  ASSERT_TRUE(j);
  EXPECT_EQ((*j)["params"]["ratio"], 0.5);
  EXPECT_EQ((*j)["params"]["who"], "a \"b\"\n");

  auto events = Analytics::events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].name, "Stage_Clear");
  EXPECT_EQ(std::get<int64_t>(events[1].params[0].value), 12);
  EXPECT_EQ(events[1].line, lines[1]);

  Analytics::SetClock(nullptr);
  Analytics::ClearEvents();
  Paths::SetDataDir(oldData);
}

TEST(Analytics, DependencyCheckAnswersOnAWorker) {
  for (bool available : {true, false}) {
    Analytics::SetDependenciesAvailable(available);
    // -1 means not called yet. The thread id is a plain variable, readable only because JoinAll
    // has waited for the worker.
    std::atomic<int> answer{-1};
    std::thread::id on;
    Analytics::CheckDependencies([&](bool ok) {
      on = std::this_thread::get_id();
      answer = ok;
    });
    Workers::JoinAll();
    EXPECT_EQ(answer.load(), available ? 1 : 0);
    EXPECT_NE(on, std::this_thread::get_id());
  }
  Analytics::SetDependenciesAvailable(true);
}
