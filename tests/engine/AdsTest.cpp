/*
 * Runs the simulated ads through load, show and close by stepping frames of 1/64 s, and checks
 * which thread each handler is called on. Loading finishes on the main thread during a later
 * frame, while the earned and closed handlers come from a worker after a countdown of 3 s, which
 * is 192 frames. Tests therefore call Workers::JoinAll before they read what a handler recorded.
 * Ad settings are shared by the whole process, so the fixture and the table test reset them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/InterstitialAd.h"
#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/Workers.h"

using namespace engine;
using namespace engine::sdk;

namespace {

struct AdsFixture : ::testing::Test {
  void SetUp() override {
    App::Reset();
    Ads::Reset();
  }
  void TearDown() override {
    // Workers are joined before the resets, so no handler is still running while the shared state
    // is cleared.
    Workers::JoinAll();
    Ads::Reset();
    App::Reset();
  }
  // Frames until `done` holds; -1 when it never does within `limit`.
  template <class F>
  int FramesUntil(F done, int limit) {
    // The condition is first tested after one frame, so 1 means it held by the end of the very
    // next frame.
    for (int n = 1; n <= limit; ++n) {
      App::RunFrame();
      if (done()) return n;
    }
    return -1;
  }
};

// What the game's handlers may do from the worker: record under a lock.
struct Recorder {
  // The lock covers both vectors, which grow together: threads[i] is the thread that made
  // calls[i]. Tests read them without the lock, but only after joining the workers.
  std::mutex mutex;
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;
  void Add(std::string what) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  }
};

}  // namespace

TEST_F(AdsFixture, LoadCompletesOnTheMainThreadPerUnitSetting) {
  // An entry with a unit name applies to that unit, and the bare one to the rest, so "quick" gets
  // now.
  ASSERT_TRUE(Ads::Configure("slow=2s,never-unit=never,now"));
  struct Case { const char* unit; int frames; };
  const Case cases[] = {{"quick", 1}, {"slow", 128}, {"never-unit", -1}};  // 2 s = 128 frames of 1/64 s
  for (const auto& c : cases) {
    RewardedAd ad(c.unit);
    std::thread::id loadedOn;
    int loadedCalls = 0;
    ad.onLoaded = [&] {
      ++loadedCalls;
      loadedOn = std::this_thread::get_id();
    };
    ad.Load();
    EXPECT_FALSE(ad.IsLoaded()) << c.unit;  // never inside the call
    EXPECT_EQ(FramesUntil([&] { return ad.IsLoaded(); }, 400), c.frames) << c.unit;
    EXPECT_EQ(loadedCalls, c.frames > 0 ? 1 : 0) << c.unit;
    if (c.frames > 0) {
      EXPECT_EQ(loadedOn, std::this_thread::get_id()) << c.unit;
    }
  }
}

TEST_F(AdsFixture, ShowCountsDownThenReportsFromAWorker) {
  Ads::SetConfig("closes", AdConfig{AdLoad::Now, 0, false});
  for (const char* unit : {"earns", "closes"}) {
    Recorder rec;
    RewardedAd ad(unit);
    ad.onEarned = [&](double amount, std::string type) { rec.Add("earned " + std::to_string(int(amount)) + " " + type); };
    ad.onClosed = [&] { rec.Add("closed"); };
    ad.Load();
    ASSERT_EQ(FramesUntil([&] { return ad.IsLoaded(); }, 5), 1);

    ad.Show();
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_TRUE(ad.IsShowing());
    AdOverlay o = Ads::overlay();
    EXPECT_TRUE(o.visible);
    EXPECT_EQ(o.unit, unit);
    EXPECT_DOUBLE_EQ(o.secondsLeft, 3.0);
    App::RunFrames(64);
    EXPECT_DOUBLE_EQ(Ads::overlay().secondsLeft, 2.0);
    App::RunFrames(127);  // 1/64 s short of the end
    // Joining here gives a report sent too early the time to arrive; without it the empty list
    // could just mean that the worker had not run yet. By now 64 + 127 = 191 of the 192 frames
    // have passed.
    Workers::JoinAll();
    EXPECT_TRUE(rec.calls.empty());
    App::RunFrame();
    EXPECT_FALSE(Ads::overlay().visible);
    EXPECT_FALSE(ad.IsShowing());
    Workers::JoinAll();

    std::vector<std::string> want{"earned 1 Reward", "closed"};
    if (std::string(unit) == "closes") want = {"closed"};
    EXPECT_EQ(rec.calls, want) << unit;
    for (auto id : rec.threads) EXPECT_NE(id, std::this_thread::get_id()) << unit;
    // Both reports must come from one worker, which is what keeps earned ahead of closed.
    if (rec.threads.size() == 2) {
      EXPECT_EQ(rec.threads[0], rec.threads[1]);
    }
  }
}

TEST_F(AdsFixture, RewardIsOwedEvenIfTheAdObjectIsReplacedWhilePlaying) {
  Recorder rec;
  auto ad = std::make_unique<RewardedAd>("u");
  ad->onEarned = [&](double, std::string) { rec.Add("earned"); };
  ad->Load();
  App::RunFrame();
  ad->Show();
  // The assignment destroys the ad that is still playing. Its handler captures only the recorder,
  // so it can still run, and the new ad has no onEarned, so the single entry must come from the
  // old one.
  ad = std::make_unique<RewardedAd>("u");  // the game reloads by replacing the object
  ad->Load();
  App::RunFrames(200);
  Workers::JoinAll();
  EXPECT_EQ(rec.calls, std::vector<std::string>{"earned"});
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdsFixture, ShowWithoutALoadedAdDoesNothing) {
  Log::Capture cap;
  Recorder rec;
  RewardedAd ad("u");
  ad.onClosed = [&] { rec.Add("closed"); };
  ad.Show();
  // 300 frames is well past the 192 of a countdown, so a show that had started after all would
  // have reported by now.
  App::RunFrames(300);
  Workers::JoinAll();
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_TRUE(cap.Contains("show refused, not loaded"));

  // A pending load of an ad object that is gone is dropped.
  {
    RewardedAd gone("g");
    gone.onLoaded = [&] { rec.Add("loaded"); };
    gone.Load();
  }
  App::RunFrames(3);
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(AdsFixture, InterstitialClosesFromAWorker) {
  Recorder rec;
  InterstitialAd ad("i");
  ad.onClosed = [&] { rec.Add("closed"); };
  ad.Load();
  App::RunFrame();
  ASSERT_TRUE(ad.IsLoaded());
  ad.Show();
  App::RunFrames(192);
  Workers::JoinAll();
  EXPECT_EQ(rec.calls, std::vector<std::string>{"closed"});
  EXPECT_NE(rec.threads.at(0), std::this_thread::get_id());
}

TEST(AdsConfigure, SpecTable) {
  struct Case { const char* spec; bool ok; const char* unit; AdLoad load; double delay; bool earns; };
  const Case cases[] = {
      {"now", true, "x", AdLoad::Now, 0, true},
      {"never", true, "x", AdLoad::Never, 0, true},
      {"2.5s:closed", true, "x", AdLoad::After, 2.5, false},
      {"a/1=3:earned, never", true, "a/1", AdLoad::After, 3, true},
      {"a/1=3:earned, never", true, "b", AdLoad::Never, 0, true},
      {"soon", false, "x", AdLoad::Now, 0, true},
      {"-1s", false, "x", AdLoad::Now, 0, true},
      {"=now", false, "x", AdLoad::Now, 0, true},
      {"now:maybe", false, "x", AdLoad::Now, 0, true},
      {"now,,never", false, "x", AdLoad::Now, 0, true},
  };
  for (const auto& c : cases) {
    // Settings from one row would otherwise carry over into the next. A rejected spec must leave
    // the defaults (now, no delay, earns), even when some of its entries are valid, as in
    // "now,,never".
    Ads::Reset();
    Log::Capture cap;
    EXPECT_EQ(Ads::Configure(c.spec), c.ok) << c.spec;
    EXPECT_EQ(cap.Contains("bad --ads entry"), !c.ok) << c.spec;
    AdConfig got = Ads::ConfigFor(c.unit);
    EXPECT_EQ(got.load, c.load) << c.spec;
    EXPECT_DOUBLE_EQ(got.delaySeconds, c.delay) << c.spec;
    EXPECT_EQ(got.earns, c.earns) << c.spec;
  }
  Ads::Reset();
}
