/*
 * Checks that random numbers, clocks, cross-thread posts and the insertion-ordered map give the
 * same results on each run. Random state is global, so the tests reseed before they compare golden
 * numbers. Frames are run by hand on a clock that moves exactly 1/64 s a frame; posted jobs run
 * inside those frames, and a fixed local time moves on with them. Tests that replace the frame
 * clock or the local time clear it again at the end.
 */
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/InsertionMap.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class TimeRandomTest : public EngineTest {};

TEST_F(TimeRandomTest, Pcg32MatchesTheReferenceGenerator) {
  // The generator's published demo stream (seed 42, sequence 54).
  RandomStream r(42, 54);
  std::vector<uint32_t> got;
  for (int i = 0; i < 6; ++i) got.push_back(r.NextU32());
  EXPECT_EQ(got, (std::vector<uint32_t>{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e}));
}

TEST_F(TimeRandomTest, SeedFortyTwoGoldens) {
  Random::SeedAll(42);
  std::vector<uint32_t> u;
  for (int i = 0; i < 5; ++i) u.push_back(Random::Game().NextU32());
  EXPECT_EQ(u, (std::vector<uint32_t>{1307692281u, 3850602322u, 1491967504u, 4091771729u, 3882238836u}));

  // Reseeding rewinds the stream, so the first draw is 1307692281 again. A draw is scaled by its
  // share of 2^32: 0.3045 × 7 = 2.13 gives 2, where a remainder would give 0.
  Random::SeedAll(42);
  std::vector<int> small;
  for (int i = 0; i < 10; ++i) small.push_back(Random::Range(0, 7));
  EXPECT_EQ(small, (std::vector<int>{2, 6, 2, 6, 6, 2, 3, 3, 0, 1}));

  Random::SeedAll(42);
  std::vector<int> wide;
  for (int i = 0; i < 4; ++i) wide.push_back(Random::Range(-3, 1000000007));
  // The second number comes from the third draw: 1491967504 / 2^32 × 1000000010 - 3 gives
  // 347375754. The draw between is rejected, so one call may use up more than one draw.
  EXPECT_EQ(wide, (std::vector<int>{304470835, 347375754, 952689851, 417936603}));

  Random::SeedAll(42);
  std::vector<float> f;
  for (int i = 0; i < 4; ++i) f.push_back(Random::Range(2.f, 5.f));
  EXPECT_EQ(f, (std::vector<float>{2.913412570953369f, 4.689614772796631f, 3.0421273708343506f, 4.85806941986084f}));
}

TEST_F(TimeRandomTest, StreamsAreIndependentAndEmptyRangesGiveMin) {
  Random::SeedAll(42);
  Random::Effects().NextU32();
  Random::Bot().Range(0, 10);
  Random::Store().Range(0.f, 1.f);
  EXPECT_EQ(Random::Game().NextU32(), 1307692281u);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 3), 5);
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
  RandomStream a(7, 1), b(7, 2);
  EXPECT_NE(a.NextU32(), b.NextU32());
}

TEST_F(TimeRandomTest, HeadlessClockIsExact) {
  // A frame is 15625 µs, so 64 of them make exactly one second and, at 0.02 s a step, 50 fixed
  // steps with nothing left over.
  App::RunFrames(64);
  EXPECT_EQ(Time::frameCount(), 64);
  EXPECT_EQ(Time::timeMicros(), 1000000);
  EXPECT_EQ(Time::time(), 1.0);
  EXPECT_EQ(Time::fixedStepCount(), 50);
  App::SetFrameClock([] { return 0.5; });  // capped at 0.1 s: at most 5 steps
  int64_t before = Time::fixedStepCount();
  App::RunFrame();
  EXPECT_EQ(Time::fixedStepCount() - before, 5);
  App::SetFrameClock(nullptr);
}

TEST_F(TimeRandomTest, PostFromFourThreadsKeepsEachThreadsOrder) {
  std::vector<std::pair<int, int>> got;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &got] {
      for (int i = 0; i < 500; ++i) MainThread::Post([t, i, &got] { got.emplace_back(t, i); });
    });
  // After the joins every job is queued but none has run, as jobs wait for the next frame. The
  // frame's thread alone touches got, so it needs no lock.
  for (auto& th : threads) th.join();
  EXPECT_TRUE(got.empty());
  App::RunFrame();
  ASSERT_EQ(got.size(), 2000u);
  // The threads may interleave in any way; next[t] is the number due from thread t, so a lost,
  // repeated or swapped job fails.
  int next[4] = {0, 0, 0, 0};
  for (auto [t, i] : got) EXPECT_EQ(i, next[t]++);
}

TEST_F(TimeRandomTest, InsertionMapKeepsCreationOrder) {
  InsertionMap<int, std::string> m;
  m[30] = "c";
  m[10] = "a";
  m[20] = "b";
  m[10] = "a2";  // existing key keeps its place
  m.erase(30);
  m[30] = "c2";
  std::vector<std::pair<int, std::string>> got(m.begin(), m.end());
  EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{10, "a2"}, {20, "b"}, {30, "c2"}}));
  for (auto it = m.begin(); it != m.end();) it = it->first == 20 ? m.erase(it) : std::next(it);
  EXPECT_EQ(m.keys(), (std::vector<int>{10, 30}));
  EXPECT_FALSE(m.contains(20));
}

}  // namespace

namespace {

TEST_F(TimeRandomTest, CalendarDays) {
  // Day 0 is 1970-01-01 and earlier days are negative. 1900 divides by 100 but not by 400, so it
  // has no 29 February.
  struct Case {
    int y, m, d;
    std::optional<int64_t> day;
  } cases[] = {{1970, 1, 1, 0},           {2000, 3, 1, 11017},     {2024, 2, 29, 19782},
               {1969, 12, 31, -1},        {2023, 2, 29, std::nullopt}, {1900, 2, 29, std::nullopt},
               {2026, 13, 1, std::nullopt}, {2026, 4, 31, std::nullopt}, {2026, 1, 0, std::nullopt}};
  for (auto c : cases) EXPECT_EQ(Clock::CivilDay(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
}

TEST_F(TimeRandomTest, FixedNowAdvancesWithGameTime) {
  Clock::SetNow(*Clock::CivilDay(2026, 12, 26) * 86400 + 9 * 3600 + 59 * 60 + 59);
  LocalDateTime t = Clock::LocalNow();
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 26);
  EXPECT_EQ(t.hour, 9);
  EXPECT_EQ(t.second, 59);
  EXPECT_EQ(t.dayOfWeek, 6);
  App::RunFrames(64);
  t = Clock::LocalNow();
  EXPECT_EQ(t.hour, 10);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  // One second before 1970 must round down into the previous day, not towards zero. Weekdays count
  // from Sunday as 0, so Wednesday is 3.
  LocalDateTime before = Clock::FromLocalSeconds(-1);
  EXPECT_EQ(before.year, 1969);
  EXPECT_EQ(before.day, 31);
  EXPECT_EQ(before.hour, 23);
  EXPECT_EQ(before.dayOfWeek, 3);
  Clock::SetNow(std::nullopt);
}

}  // namespace
