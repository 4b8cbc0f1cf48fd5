/*
 * Pins down when coroutines started on a component resume, in which order, and how they end.
 * Frames are run by hand and last 1/64 of a second, so a wait turns into an exact frame count.
 * Runner offers ready-made sequences that write to its trace, and some raise a counter while their
 * coroutine frame lives; other tests define local coroutines that report through pointers.
 * StartSequence runs a sequence up to its first real wait at once, so side effects can show before
 * a frame is run.
 */
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Lowers the counter when the coroutine frame goes away, however the sequence ends.
struct ScopeCount {
  // Held by reference, so the counter has to outlive the coroutine frame that owns the guard.
  int& n;
  explicit ScopeCount(int& c) : n(c) { ++n; }
  ~ScopeCount() { --n; }
};

class Runner : public Component {
 public:
  // Update writes here too, so a test that cares about one kind of entry has to filter.
  std::vector<std::string> trace;
  int live = 0;
  // -1 means that the step was not reached.
  int64_t startFrame = -1, endFrame = -1;

  Sequence WaitFor(float s) {
    startFrame = Time::frameCount();
    co_await WaitSeconds{s};
    endFrame = Time::frameCount();
  }
  // 1000 seconds are 64,000 frames, far more than a test here runs, so the sequence stays
  // suspended and a "never" in the trace means it was wrongly resumed.
  Sequence Forever() {
    ScopeCount g(live);
    trace.push_back("begin");
    co_await WaitSeconds{1000};
    trace.push_back("never");
  }
  Sequence Child() {
    ScopeCount g(live);
    trace.push_back("child");
    co_await NextFrame{};
    trace.push_back("child done " + std::to_string(Time::frameCount()));
  }
  // While Child waits, its coroutine frame and this one both exist, so live counts 2 for one
  // started sequence.
  Sequence Parent() {
    ScopeCount g(live);
    co_await Child();
    trace.push_back("parent " + std::to_string(Time::frameCount()));
    co_await WaitSeconds{1000};
  }
  Sequence EndOfFrames() {
    co_await EndOfFrame{};
    trace.push_back("eof " + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    trace.push_back("eof " + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    trace.push_back("eof " + std::to_string(Time::frameCount()));
  }
  bool startEofInUpdate = false;
  void Update() override {
    trace.push_back("update " + std::to_string(Time::frameCount()));
    if (startEofInUpdate) {
      // Cleared so that just one Update starts the sequence.
      startEofInUpdate = false;
      StartSequence(EndOfFrames());
    }
  }
};

class SequenceTest : public EngineTest {
 protected:
  Runner& Make() {
    GameObject& go = CreateObject("runner");
    return go.AddComponent<Runner>();
  }
};

TEST_F(SequenceTest, WaitSecondsEndsOnTheExpectedFrame) {
  struct Case {
    float seconds;
    // A wait ends on the first frame at or past its time: 0.4 s is 25.6 frames, so 26, and 0.5 s
    // is exactly 32. A wait of 0 still takes one frame.
    int frames;
  } cases[] = {{0, 1}, {0.0144f, 1}, {0.4f, 26}, {0.5f, 32}, {1.0f, 64}};
  for (auto c : cases) {
    App::Reset();
    Runner& r = Make();
    App::RunFrames(3);  // start mid-run, not at time 0
    r.StartSequence(r.WaitFor(c.seconds));
    App::RunFrames(c.frames + 2);
    EXPECT_EQ(r.endFrame - r.startFrame, c.frames) << "WaitSeconds " << c.seconds;
  }
}

TEST_F(SequenceTest, FirstStepRunsInsideStartAndTrueConditionDoesNotSuspend) {
  Runner& r = Make();
  std::vector<int> steps;
  struct Local {
    // Parameters are copied into the coroutine frame, while the captures of a lambda are not, so
    // the output goes through a pointer parameter of a static function.
    static Sequence Run(std::vector<int>* out) {
      out->push_back(1);
      co_await WaitUntil([] { return true; });
      out->push_back(2);
      co_await WaitWhile([] { return false; });
      out->push_back(3);
      co_await NextFrame{};
      out->push_back(4);
    }
  };
  SequenceHandle h = r.StartSequence(Local::Run(&steps));
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(h.IsRunning());
  App::RunFrame();
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(SequenceTest, WaitUntilIsRetestedInLaterFrames) {
  Runner& r = Make();
  bool flag = false;
  int64_t resumed = -1;
  struct Local {
    static Sequence Run(bool* f, int64_t* at) {
      co_await WaitUntil([f] { return *f; });
      *at = Time::frameCount();
    }
  };
  r.StartSequence(Local::Run(&flag, &resumed));
  App::RunFrames(4);
  EXPECT_EQ(resumed, -1);
  flag = true;
  // Setting the flag resumes nothing by itself; the condition is tested again when this frame, the
  // fifth, runs.
  App::RunFrame();
  EXPECT_EQ(resumed, 5);
}

TEST_F(SequenceTest, SixtyFourFramesHoldFiftyFixedSteps) {
  struct Stepper : Component {
    int steps = 0;
    float dt = 0;
    void FixedUpdate() override {
      ++steps;
      dt = Time::deltaTime();
    }
  };
  GameObject& go = CreateObject("s");
  auto& s = go.AddComponent<Stepper>();
  // 64 frames make one second, which holds 50 steps of 0.02 s. Inside FixedUpdate deltaTime is the
  // step length, outside it the frame length.
  App::RunFrames(64);
  EXPECT_EQ(s.steps, 50);
  EXPECT_FLOAT_EQ(s.dt, 0.02f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1 / 64.f);
}

TEST_F(SequenceTest, EndOfFrameFromUpdateResumesSameFrameThenOncePerFrame) {
  Runner& r = Make();
  App::RunFrame();  // Start
  r.startEofInUpdate = true;
  // Frames 2 to 5 run. The Update of frame 2 starts the sequence, so its first wait ends in that
  // same frame and its third in frame 4.
  App::RunFrames(4);
  std::vector<std::string> eof;
  for (auto& t : r.trace)
    if (t.rfind("eof", 0) == 0) eof.push_back(t);
  EXPECT_EQ(eof, (std::vector<std::string>{"eof 2", "eof 3", "eof 4"}));
}

TEST_F(SequenceTest, StoppingDestroysTheFrameOnce) {
  enum class How { Deactivate, DeactivateParent, Destroy, StopAll, Handle, SceneSwitch };
  for (How how : {How::Deactivate, How::DeactivateParent, How::Destroy, How::StopAll, How::Handle, How::SceneSwitch}) {
    App::Reset();
    SceneManager::Register("SeqEmpty", [] {});
    GameObject& parent = CreateObject("parent");
    GameObject& go = CreateObject("runner", &parent.transform());
    Runner& r = go.AddComponent<Runner>();
    Ref<Runner> ref(r);
    SequenceHandle h1 = r.StartSequence(r.Forever());
    SequenceHandle h2 = r.StartSequence(r.Parent());  // guard held in the child and the parent
    ASSERT_EQ(r.live, 3);
    // Child finishes in this frame, so live drops from 3 to 2 and the stop below meets two
    // sequences in long waits.
    App::RunFrame();
    switch (how) {
      case How::Deactivate: go.SetActive(false); break;
      case How::DeactivateParent: parent.SetActive(false); break;
      case How::Destroy: Destroy(go); break;
      case How::StopAll: r.StopAllSequences(); break;
      case How::Handle: h1.Stop(); h2.Stop(); break;
      case How::SceneSwitch: SceneManager::LoadScene("SeqEmpty"); break;
    }
    // A scene switch waits for the end of the frame, so its effect is checked after the frames
    // below.
    if (how != How::SceneSwitch) {
      EXPECT_EQ(r.live, 0) << static_cast<int>(how);
      EXPECT_FALSE(h1.IsRunning());
    }
    App::RunFrames(3);
    // The component may be gone by now, after Destroy or the scene switch, so it is reached
    // through the Ref and not through r.
    if (Runner* alive = ref.get()) {
      EXPECT_EQ(alive->live, 0);
      for (auto& t : alive->trace) EXPECT_NE(t, "never");
    }
    EXPECT_FALSE(h1.IsRunning());
    EXPECT_FALSE(h2.IsRunning());
  }
}

TEST_F(SequenceTest, SequenceThatDestroysItsOwnObjectEndsAtItsNextWait) {
  Runner& r = Make();
  struct Local {
    static Sequence Run(Runner* self, std::vector<std::string>* out) {
      ScopeCount g(self->live);
      co_await NextFrame{};
      out->push_back("before");
      Destroy(self->gameObject());
      out->push_back("same step");  // runs: stopping takes effect at the next suspension
      // The sequence ends at this wait and is not resumed, so "after" is not written.
      co_await NextFrame{};
      out->push_back("after");
    }
  };
  std::vector<std::string> out;
  SequenceHandle h = r.StartSequence(Local::Run(&r, &out));
  App::RunFrame();
  EXPECT_EQ(out, (std::vector<std::string>{"before", "same step"}));
  EXPECT_FALSE(h.IsRunning());
  App::RunFrames(2);
  EXPECT_EQ(out.size(), 2u);
}

TEST_F(SequenceTest, DisabledComponentKeepsItsSequences) {
  Runner& r = Make();
  SequenceHandle h = r.StartSequence(r.WaitFor(0.05f));
  r.SetEnabled(false);
  // 0.05 s is 3.2 frames, so the wait ends on frame 4 although the component is disabled.
  // Deactivating the whole object would have stopped it.
  App::RunFrames(5);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(r.endFrame, 4);
}

TEST_F(SequenceTest, StartOnInactiveObjectRunsNothingAndLogs) {
  Runner& r = Make();
  r.gameObject().SetActive(false);
  Log::Capture cap;
  // Calling Forever just creates the coroutine. StartSequence refuses to run it, so neither
  // "begin" nor the guard's count appears.
  SequenceHandle h = r.StartSequence(r.Forever());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(r.trace.empty());
  EXPECT_EQ(r.live, 0);
  EXPECT_TRUE(cap.Contains("StartSequence ignored"));
}

TEST_F(SequenceTest, ChildSequenceResumesParentAtOnce) {
  Runner& r = Make();
  r.StartSequence(r.Parent());
  App::RunFrame();
  std::vector<std::string> expect{"child", "update 1", "child done 1", "parent 1"};
  std::vector<std::string> got;
  for (auto& t : r.trace) got.push_back(t);
  // Start ran before frame 1; the child's NextFrame resumes in frame 1 phase 5, after Update.
  EXPECT_EQ(got, expect);
}

TEST_F(SequenceTest, AwaitingAHandle) {
  Runner& r = Make();
  struct Local {
    static Sequence Short(int frames) {
      // A pass takes one frame, so Short(3), started before frame 1, ends in frame 3.
      for (int i = 0; i < frames; ++i) co_await NextFrame{};
    }
    static Sequence Waiter(SequenceHandle h, int64_t* at) {
      co_await h;
      *at = Time::frameCount();
    }
  };
  // Ends normally: the waiter resumes the moment it returns.
  int64_t at = -1;
  SequenceHandle target = r.StartSequence(Local::Short(3));
  r.StartSequence(Local::Waiter(target, &at));
  App::RunFrames(5);
  EXPECT_EQ(at, 3);
  // Already ended: no suspension.
  at = -1;
  r.StartSequence(Local::Waiter(target, &at));
  EXPECT_EQ(at, 5);
  // Stopped: the waiter resumes in the next sequence phase.
  at = -1;
  SequenceHandle t2 = r.StartSequence(Local::Short(100));
  r.StartSequence(Local::Waiter(t2, &at));
  t2.Stop();
  EXPECT_EQ(at, -1);
  App::RunFrame();
  EXPECT_EQ(at, 6);
}

TEST_F(SequenceTest, ResumesKeepTheOrderTheWaitsBegan) {
  Runner& r = Make();
  std::vector<int> order;
  struct Local {
    static Sequence Run(std::vector<int>* out, int id, float s) {
      co_await WaitSeconds{s};
      out->push_back(id);
    }
  };
  // 0.03 s is 1.92 frames and 0.02 s is 1.28, so both waits end on frame 2, where the order of
  // starting decides and not the shorter time. The zero wait ends on frame 1 and comes first.
  r.StartSequence(Local::Run(&order, 1, 0.03f));
  r.StartSequence(Local::Run(&order, 2, 0.0f));
  r.StartSequence(Local::Run(&order, 3, 0.02f));
  App::RunFrames(2);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(SequenceTest, NextFixedStepResumesAfterTheNextStepsFixedUpdate) {
  struct Steps : Component {
    std::vector<std::string>* log = nullptr;
    void FixedUpdate() override { log->push_back("fixed " + std::to_string(Time::fixedStepCount())); }
  };
  std::vector<std::string> log;
  GameObject& go = CreateObject("s");
  go.AddComponent<Steps>().log = &log;
  Runner& r = go.AddComponent<Runner>();
  struct Local {
    static Sequence Run(std::vector<std::string>* out) {
      co_await NextFixedStep{};
      out->push_back("seq " + std::to_string(Time::fixedStepCount()) + (Time::inFixedStep() ? " in" : ""));
      co_await NextFixedStep{};
      out->push_back("seq " + std::to_string(Time::fixedStepCount()));
    }
  };
  // A step is 20,000 µs and a frame 15,625 µs. Frame 1 is too short for a step; frame 2 reaches
  // 31,250 and frame 3 reaches 46,875, passing 20,000 and 40,000. Within a step, FixedUpdate comes
  // before the waiting sequence.
  r.StartSequence(Local::Run(&log));
  App::RunFrames(3);  // 46,875 µs: steps at frames 2 and 3
  EXPECT_EQ(log, (std::vector<std::string>{"fixed 1", "seq 1 in", "fixed 2", "seq 2"}));
}

TEST_F(SequenceTest, TimeScaleSlowsWaitSecondsButNotRealSeconds) {
  Runner& r = Make();
  Time::SetTimeScale(0.5f);
  int64_t scaled = -1, real = -1;
  struct Local {
    static Sequence Scaled(int64_t* at) {
      co_await WaitSeconds{0.25f};
      *at = Time::frameCount();
    }
    static Sequence Real(int64_t* at) {
      co_await WaitRealSeconds{0.25f};
      *at = Time::frameCount();
    }
  };
  r.StartSequence(Local::Scaled(&scaled));
  r.StartSequence(Local::Real(&real));
  // 0.25 s is 16 frames of real time. At half speed a frame adds 1/128 s of scaled time, so the
  // scaled wait takes 32.
  App::RunFrames(40);
  EXPECT_EQ(real, 16);
  EXPECT_EQ(scaled, 32);
}

TEST_F(SequenceTest, ExceptionEndsOnlyThatSequenceAndIsLogged) {
  Runner& r = Make();
  Ref<GameObject> dead;
  {
    GameObject& tmp = CreateObject("tmp");
    dead = Ref<GameObject>(tmp);
    Destroy(tmp);
  }
  App::RunFrame();
  ASSERT_FALSE(dead);
  struct Local {
    static Sequence Run(Ref<GameObject> g, int* guard) {
      ScopeCount c(*guard);
      co_await NextFrame{};
      g->SetActive(false);  // dead: throws
      // If the call above did not throw, this would leave live at 2: one for Forever, one for the
      // guard and one more here, less one when the guard goes.
      ++*guard;
    }
  };
  Log::Capture cap;
  SequenceHandle other = r.StartSequence(r.Forever());
  SequenceHandle h = r.StartSequence(Local::Run(dead, &r.live));
  App::RunFrames(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(other.IsRunning());
  EXPECT_EQ(r.live, 1);  // only Forever's guard
  EXPECT_EQ(cap.Count("NullRefError"), 1);
}

}  // namespace
