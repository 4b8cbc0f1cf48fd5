/*
 * Checks tween timing, end values, callbacks and lifetimes to the exact frame. A test makes its
 * tweens inside the Update of a known frame, then runs frames of 1/64 s and compares values,
 * callback counts and frame numbers. Such a tween takes its first step in the frame after the one
 * that made it, so n frames later it has run n/64 s. Callbacks write to the test's locals by
 * reference, so those must outlive any tween that still runs. The fixture resets the engine before
 * and after its tests, because objects, time and tweens are global.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Runs a function once from its object's Update (or FixedUpdate), so "made in frame N" is exact.
struct Once : Component {
  std::function<void()> update, fixed;
  void Update() override {
    // The slot is emptied before the call and the function is held in f, so it runs once and may
    // itself set a new one for a later frame.
    if (auto f = std::exchange(update, nullptr)) f();
  }
  void FixedUpdate() override {
    if (auto f = std::exchange(fixed, nullptr)) f();
  }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { App::Reset(); }
  void TearDown() override { App::Reset(); }

  // Runs `make` in the Update of the next frame; returns that frame's number.
  int64_t MakeInNextFrame(GameObject& go, std::function<void()> make) {
    // Each call adds another Once, which stays on the object and idles after its frame. The
    // function holds made by reference, which relies on RunFrame running it before this method
    // returns; a result of -1 means that Update never ran.
    auto& once = go.AddComponent<Once>();
    int64_t made = -1;
    once.update = [&made, make] {
      made = Time::frameCount();
      make();
    };
    App::RunFrame();
    return made;
  }
};

TEST_F(TweenTest, LinearMovesEndOnTheExactFrameAndCallBackOnce) {
  struct Case {
    float seconds;
    // 0.22 s is 14.08 frames, rounded up to 15. Zero seconds still take one step, so the last row
    // says 1 where the formula gives 0.
    int frames;  // ceil(seconds * 64)
  } cases[] = {{0.22f, 15}, {0.09f, 6}, {0.4f, 26}, {1.0f, 64}, {0.0f, 1}};
  for (const auto& c : cases) {
    App::Reset();
    GameObject& go = CreateObject("Piece");
    int calls = 0;
    int64_t doneFrame = -1;
    int64_t made = MakeInNextFrame(go, [&] {
      Tweens::Move(go.transform(), {1, 2, 0}, c.seconds).SetEase(Ease::Linear).OnComplete([&] {
        ++calls;
        doneFrame = Time::frameCount();
        EXPECT_EQ(go.transform().position(), Vector3(1, 2, 0));  // end value set before the callback
      });
    });
    if (c.frames > 1) {
      App::RunFrames(c.frames - 1);
      EXPECT_EQ(calls, 0) << c.seconds;
      EXPECT_LT(go.transform().position().x, 1.f) << c.seconds;
    }
    // One frame ends the tween; ten more would expose a second callback.
    App::RunFrames(1 + 10);
    EXPECT_EQ(calls, 1) << c.seconds;
    EXPECT_EQ(doneFrame, made + c.frames) << c.seconds;
  }
}

TEST_F(TweenTest, ProgressFollowsTheEaseAndDefaultsToOutQuad) {
  GameObject& go = CreateObject("Piece");
  GameObject& lin = CreateObject("Linear");
  MakeInNextFrame(go, [&] {
    Tweens::LocalMove(go.transform(), {1, 0, 0}, 0.5f);
    Tweens::LocalMove(lin.transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
  });
  App::RunFrames(16);  // 0.25 s of 0.5 s
  EXPECT_FLOAT_EQ(lin.transform().localPosition().x, 0.5f);
  // No ease was set on this one, so it shows the default: 1 - (1 - 0.5)² = 0.75.
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.75f);

  // A curve ease spans the curve's keys over the tween, whatever their times.
  GameObject& curved = CreateObject("Curved");
  MakeInNextFrame(curved, [&] {
    // Key times 2 to 4 are stretched over the 0.5 s, so a quarter second reads the curve at 3. The
    // curve stops at 0.5, which would leave x at 2 if the end value were not set on its own.
    Tweens::LocalMove(curved.transform(), {4, 0, 0}, 0.5f).SetEase(AnimationCurve::Linear(2, 0, 4, 0.5f));
  });
  App::RunFrames(16);
  EXPECT_FLOAT_EQ(curved.transform().localPosition().x, 1.f);  // curve(3) = 0.25 of the way
  App::RunFrames(16);
  EXPECT_EQ(curved.transform().localPosition().x, 4.f);  // the end value, not the curve's last value
}

TEST_F(TweenTest, EqualTweensMadeTogetherEndInTheSameStepInCreationOrder) {
  GameObject& a = CreateObject("A");
  GameObject& b = CreateObject("B");
  std::vector<std::pair<std::string, int64_t>> done;
  MakeInNextFrame(a, [&] {
    // 0.2 s is 12.8 frames, so both tweens end in the 13th. Within that step creation order
    // decides.
    Tweens::Move(a.transform(), {1, 0, 0}, 0.2f).OnComplete([&] { done.push_back({"A", Time::frameCount()}); });
    Tweens::Move(b.transform(), {0, 1, 0}, 0.2f).OnComplete([&] { done.push_back({"B", Time::frameCount()}); });
  });
  App::RunFrames(20);
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].first, "A");
  EXPECT_EQ(done[0].second, done[1].second);
}

TEST_F(TweenTest, ACallbackScheduledInAFixedStepRunsInTheNextFramesTweenPhase) {
  GameObject& go = CreateObject("Piece");
  auto& once = go.AddComponent<Once>();
  int64_t made = -1, ran = -1;
  // A 1/64 s frame is shorter than the 0.02 s fixed step, so a frame may hold no fixed step at
  // all. Five frames cover 0.078 s, enough for this function to run and its callback to follow one
  // frame later.
  once.fixed = [&] {
    made = Time::frameCount();
    Tweens::Sequence(go).AppendCallback([&] { ran = Time::frameCount(); });
  };
  App::RunFrames(5);
  ASSERT_GE(made, 1);
  EXPECT_EQ(ran, made + 1);
}

TEST_F(TweenTest, KilledTweensNeverCallBackAndCompleteKillsLandAtTheEnd) {
  GameObject& go = CreateObject("Piece");
  GameObject& other = CreateObject("Other");
  int killedCalls = 0, completedCalls = 0;
  Tween killed, completed;
  MakeInNextFrame(go, [&] {
    killed = Tweens::Move(go.transform(), {1, 0, 0}, 0.2f).OnComplete([&] { ++killedCalls; });
    completed = Tweens::Move(other.transform(), {0, 3, 0}, 0.2f).OnComplete([&] { ++completedCalls; });
  });
  App::RunFrames(3);
  float x = go.transform().position().x;
  // Both tweens are at 3 of 13 frames. A plain kill freezes the value and drops the callback; a
  // kill with true sets the end value and calls back before it returns, so the checks need no
  // frame in between.
  killed.Kill();
  completed.Kill(true);
  EXPECT_EQ(completedCalls, 1);
  EXPECT_EQ(other.transform().position(), Vector3(0, 3, 0));
  EXPECT_FALSE(killed.IsActive());
  EXPECT_FALSE(completed.IsActive());
  App::RunFrames(30);
  EXPECT_EQ(killedCalls, 0);
  EXPECT_EQ(completedCalls, 1);
  EXPECT_EQ(go.transform().position().x, x);  // stopped where it was
  killed.Kill(true);                          // a dead handle is a no-op
  EXPECT_EQ(killedCalls, 0);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsObject) {
  for (bool destroy : {true, false}) {
    App::Reset();
    GameObject& go = CreateObject("Piece");
    int calls = 0;
    Tween t;
    MakeInNextFrame(go, [&] { t = Tweens::Move(go.transform(), {1, 0, 0}, 0.2f).OnComplete([&] { ++calls; }); });
    App::RunFrames(2);
    float x = go.transform().position().x;
    // The destroyed object is not touched again, while the inactive one still exists and can be
    // switched back on to show that its tween stays dead.
    if (destroy) Destroy(go);
    else go.SetActive(false);
    EXPECT_FALSE(t.IsActive()) << destroy;  // at once, not at the next step
    if (!destroy) {
      go.SetActive(true);  // reactivation does not revive it
      App::RunFrames(30);
      EXPECT_EQ(go.transform().position().x, x);
    } else {
      App::RunFrames(30);
    }
    EXPECT_EQ(calls, 0) << destroy;
    EXPECT_EQ(Tweens::activeCount(), 0) << destroy;
  }
}

TEST_F(TweenTest, KillPauseAndPlayByOwner) {
  GameObject& go = CreateObject("Piece");
  GameObject& other = CreateObject("Other");
  int calls = 0;
  MakeInNextFrame(go, [&] {
    Tweens::Move(go.transform(), {1, 0, 0}, 0.1f).OnComplete([&] { ++calls; });
    Tweens::Scale(go.transform(), 2.f, 0.1f);
    Tweens::Move(other.transform(), {1, 0, 0}, 0.1f).OnComplete([&] { ++calls; });
  });
  // Pause, Play and Kill return how many tweens they reached: here the move and the scale on go,
  // not the move on other. The pause comes before their first step, so x is still exactly 0 later.
  EXPECT_EQ(Tweens::Pause(go), 2);
  App::RunFrames(20);
  EXPECT_EQ(go.transform().position().x, 0.f);
  EXPECT_EQ(calls, 1);  // only the other object's tween ran
  EXPECT_EQ(Tweens::Play(go), 2);
  EXPECT_EQ(Tweens::Kill(go, true), 2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(go.transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(Tweens::Kill(go), 0);
}

TEST_F(TweenTest, StartValuesAreReadAfterTheDelay) {
  GameObject& go = CreateObject("Piece");
  // Delay and move take 16 frames each. With the start read as the delay ends, half way is 1 + (2
  // - 1) × 0.5 = 1.5; a start read at creation would give 1.
  MakeInNextFrame(go, [&] { Tweens::LocalMove(go.transform(), {2, 0, 0}, 0.25f).SetDelay(0.25f).SetEase(Ease::Linear); });
  App::RunFrames(8);
  go.transform().SetLocalPosition({1, 0, 0});  // moved while the tween waits
  App::RunFrames(8 + 8);                       // delay over, then half way
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 1.5f);
  App::RunFrames(8);
  EXPECT_EQ(go.transform().localPosition().x, 2.f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  GameObject& a = CreateObject("Restart");
  GameObject& b = CreateObject("Yoyo");
  int64_t aDone = -1, bDone = -1, made = -1;
  // A pass is 16 frames. After 28 the second pass is at 12/16, so Restart gives 0.75 while Yoyo,
  // running backwards, gives 0.25. Completion waits for both passes, at frame 32, and leaves Yoyo
  // at its start value.
  made = MakeInNextFrame(a, [&] {
    Tweens::LocalMove(a.transform(), {1, 0, 0}, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart).OnComplete([&] {
      aDone = Time::frameCount();
    });
    Tweens::LocalMove(b.transform(), {1, 0, 0}, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
      bDone = Time::frameCount();
    });
  });
  App::RunFrames(24);  // 0.375 s: second pass half way
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(b.transform().localPosition().x, 0.5f);
  App::RunFrames(4);  // 0.4375 s
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0.75f);
  EXPECT_FLOAT_EQ(b.transform().localPosition().x, 0.25f);
  App::RunFrames(10);
  EXPECT_EQ(aDone, made + 32);
  EXPECT_EQ(bDone, made + 32);
  EXPECT_EQ(a.transform().localPosition().x, 1.f);
  EXPECT_EQ(b.transform().localPosition().x, 0.f);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
  GameObject& go = CreateObject("Piece");
  // -1 lies outside the tweened range, so a final 0 shows that the setter gets the start value
  // even while scaled time stands still.
  float scaled = -1, real = -1;
  MakeInNextFrame(go, [&] {
    Tweens::Value(go, 0, 1, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Value(go, 0, 1, 0.5f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetRealTime(true);
  });
  // Set after both tweens exist: the scale counts while they run, not when they are made.
  Time::SetTimeScale(0);
  App::RunFrames(16);
  Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(scaled, 0.f);
  EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenTest, FadeAndValueReachTheirEndExactly) {
  GameObject& go = CreateObject("Piece");
  std::vector<float> values;
  MakeInNextFrame(go, [&] {
    Tweens::Value(go, 0.5f, 1.f, 0.02f, [&](float v) { values.push_back(v); }).SetEase(Ease::OutBack);
  });
  App::RunFrames(5);
  ASSERT_EQ(values.size(), 2u);  // 0.02 s spans two 1/64 s steps
  // OutBack rises above 1 on its way, so the last value has to be the exact end and not the
  // overshoot.
  EXPECT_EQ(values.back(), 1.f);
}

TEST_F(TweenTest, FadeAndColourTweensDriveASpriteRenderer) {
  GameObject& go = CreateObject("Piece");
  auto& sr = go.AddComponent<SpriteRenderer>();
  sr.SetColor({1, 0, 0, 0.5f});
  GameObject& other = CreateObject("Other");
  auto& tint = other.AddComponent<SpriteRenderer>();
  MakeInNextFrame(go, [&] {
    Tweens::Sequence(go)
        .Append(Tweens::Move(go.transform(), {1, 0, 0}, 0.09f).SetEase(Ease::Linear))
        .Join(Tweens::Fade(sr, 1.f, 0.02f));
    // This lasts 16 frames. After 8 each channel is half way from white: red and green 0.5, blue
    // still 1, alpha 0.5.
    Tweens::ColorTo(tint, Color{0, 0, 1, 0}, 0.25f).SetEase(Ease::Linear);
  });
  App::RunFrame();
  EXPECT_GT(sr.color().a, 0.5f);
  EXPECT_EQ(sr.color().r, 1.f);  // a fade leaves the hue alone
  App::RunFrames(7);
  EXPECT_EQ(sr.color().a, 1.f);
  EXPECT_EQ(tint.color(), Color(0.5f, 0.5f, 1, 0.5f));
  App::RunFrames(8);
  EXPECT_EQ(tint.color(), Color(0, 0, 1, 0));
  // Removing the renderer alone ends its tween too.
  MakeInNextFrame(other, [&] { Tweens::Fade(tint, 1.f, 0.5f); });
  // The object itself lives on, so the tween has to be tied to the renderer and not just to its
  // object.
  Destroy(tint);
  App::RunFrames(3);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, SequenceOrdersJoinInsertAndCallbacksByTimeThenInsertion) {
  GameObject& go = CreateObject("Piece");
  std::vector<std::string> log;
  // s is copied into the returned function, because the parameter is gone when the callback runs;
  // log is shared by reference.
  auto note = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
  float joinFirst = -1;
  MakeInNextFrame(go, [&] {
    Tweens::Sequence(go)
        .Append(Tweens::Move(go.transform(), {1, 0, 0}, 0.1f).OnComplete(note("A")))
        .Join(Tweens::Value(go, 0, 1, 0.05f, [&](float v) { if (joinFirst < 0) joinFirst = v; }).OnComplete(note("J")))
        .AppendCallback(note("cb"))
        .Insert(0, Tweens::Value(go, 0, 1, 0.2f, [](float) {}).OnComplete(note("I")))
        .InsertCallback(0.1f, note("ic"))
        .AppendInterval(0.05f)
        .AppendCallback(note("end"))
        .OnComplete(note("seq"));
  });
  App::RunFrames(1);
  EXPECT_GT(joinFirst, 0.f);  // the joined tween started with the first
  App::RunFrames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"J", "A", "cb", "ic", "I", "end", "seq"}));
}

TEST_F(TweenTest, AppendedMovesChainFromWhereThePreviousEnded) {
  GameObject& go = CreateObject("Piece");
  int64_t made = MakeInNextFrame(go, [&] {
    // Each move lasts 8 frames. The second reads its start when its turn comes, at x = 1; a start
    // read at creation would put x at 0.5 half way.
    Tweens::Sequence(go)
        .Append(Tweens::LocalMove(go.transform(), {1, 0, 0}, 0.125f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(go.transform(), {1, 1, 0}, 0.125f).SetEase(Ease::Linear));
  });
  (void)made;
  App::RunFrames(12);  // 0.1875 s: second move half way
  EXPECT_EQ(go.transform().localPosition().x, 1.f);
  EXPECT_FLOAT_EQ(go.transform().localPosition().y, 0.5f);
}

TEST_F(TweenTest, RestartLoopsReplayASequenceAndLateItemsAreRefused) {
  GameObject& go = CreateObject("Piece");
  std::vector<std::string> log;
  TweenSequence seq;
  int64_t made = MakeInNextFrame(go, [&] {
    // A pass is 8 frames. The callback at time 0 first runs in the first step, made + 1. The
    // second pass begins at the very moment the first ends, in step 8, so it logs made + 8.
    seq = Tweens::Sequence(go)
              .AppendCallback([&] { log.push_back("start@" + std::to_string(Time::frameCount())); })
              .Append(Tweens::LocalMove(go.transform(), {1, 0, 0}, 0.125f).SetEase(Ease::Linear))
              .SetLoops(2)
              .OnComplete([&] { log.push_back("done@" + std::to_string(Time::frameCount())); });
  });
  App::RunFrames(12);  // second pass half way: the move replays from its start
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.5f);
  Log::Capture cap;
  // A sequence that has started takes no more items. The call leaves a log message and "late" must
  // stay out of the list checked below.
  seq.AppendCallback([&] { log.push_back("late"); });
  EXPECT_TRUE(cap.Contains("ignored"));
  App::RunFrames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"start@" + std::to_string(made + 1), "start@" + std::to_string(made + 8),
                                           "done@" + std::to_string(made + 16)}));
}

TEST_F(TweenTest, CallbackOnlySequencesEndAtTheirFirstStepAndKillsInCallbacksAreImmediate) {
  GameObject& go = CreateObject("Piece");
  std::vector<std::string> log;
  Tween victim;
  int64_t made = MakeInNextFrame(go, [&] {
    Tweens::Sequence(go).AppendCallback([&] {
      log.push_back("first@" + std::to_string(Time::frameCount()));
      // The victim was made second, so its own callback is still due in this same step and must be
      // stopped before its turn. It is captured by reference because it is assigned only after
      // this sequence is built.
      victim.Kill();
    }).OnComplete([&] { log.push_back("done"); });
    victim = Tweens::Sequence(go).AppendCallback([&] { log.push_back("victim"); });
  });
  App::RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"first@" + std::to_string(made + 1), "done"}));
}

TEST_F(TweenTest, ASequenceDiesWithItsOwnerAndANestedTweenWithItsTarget) {
  GameObject& owner = CreateObject("Owner");
  GameObject& piece = CreateObject("Piece");
  std::vector<std::string> log;
  MakeInNextFrame(owner, [&] {
    Tweens::Sequence(owner)
        .Append(Tweens::Move(piece.transform(), {1, 0, 0}, 0.1f).OnComplete([&] { log.push_back("move"); }))
        .AppendCallback([&] { log.push_back("after"); });
  });
  App::RunFrames(2);
  // The move needs 7 frames and loses its target after 2. The sequence belongs to owner, so it
  // keeps its timeline and still reaches "after".
  piece.SetActive(false);
  App::RunFrames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"after"}));  // the move died, the sequence went on

  log.clear();
  MakeInNextFrame(owner, [&] { Tweens::Sequence(owner).AppendInterval(0.1f).AppendCallback([&] { log.push_back("x"); }); });
  App::RunFrames(2);
  Destroy(owner);
  App::RunFrames(10);
  EXPECT_TRUE(log.empty());
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  const Ease all[] = {Ease::Linear,    Ease::InQuad,   Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                      Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack,  Ease::OutBack};
  for (Ease e : all) {
    // Compared exactly, so no rounding from the sine or back formulas may show at the ends. Times
    // outside 0 to 1 give the nearer end.
    EXPECT_EQ(EaseEvaluate(e, 0), 0.f) << static_cast<int>(e);
    EXPECT_EQ(EaseEvaluate(e, 1), 1.f) << static_cast<int>(e);
    EXPECT_EQ(EaseEvaluate(e, -0.5f), 0.f);
    EXPECT_EQ(EaseEvaluate(e, 2.f), 1.f);
  }
  struct Mid {
    Ease e;
    float at, want;
  } mids[] = {{Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
              {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.5f, 0.5f},
              {Ease::InSine, 0.5f, 0.29289323f}, {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::InOutSine, 0.5f, 0.5f}};
  // For example, InOutQuad at 0.25 is 2 × 0.25² = 0.125 and InSine at 0.5 is 1 - cos 45° = 0.2929.
  // The tolerance covers float rounding.
  for (const auto& m : mids) EXPECT_NEAR(EaseEvaluate(m.e, m.at), m.want, 1e-6f) << static_cast<int>(m.e);
  EXPECT_LT(EaseEvaluate(Ease::InBack, 0.2f), 0.f);  // backs overshoot
  EXPECT_GT(EaseEvaluate(Ease::OutBack, 0.8f), 1.f);
}

}  // namespace
