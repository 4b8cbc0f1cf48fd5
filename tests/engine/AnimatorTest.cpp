/*
 * Drives animators frame by frame and compares what they did with the frame they did it on. Small
 * controllers are built in code, their clip events and state behaviours write to one shared trace,
 * and each frame adds 1/64 s at normal time scale, so a state entered on frame 1 has run for n/64
 * s on frame n + 1. Many tests pair an animator that may rest with a twin kept awake by a
 * per-frame behaviour and require identical results. The remaining tests cover parsing and loading
 * controllers, curve evaluation, and the arithmetic that lets a resting clock catch up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/anim/StepSums.h"
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

std::vector<std::string> gTrace;  // events and state callbacks, "what@frame"

// The frame number is part of the text, so comparing the trace checks the timing as well as the
// order.
void Note(const std::string& what) { gTrace.push_back(what + "@" + std::to_string(Time::frameCount())); }

struct Listener : Component {
  bool destroyOnKill = false;
  // Clip events find their handler by these names; Count is the one that also receives the event's
  // integer.
  void Awake() override {
    BindEvent("Hit", &Listener::Hit);
    BindEvent("A", &Listener::A);
    BindEvent("B", &Listener::B);
    BindEvent("Kill", &Listener::Kill);
    BindEvent("Count", &Listener::Count);
  }
  void Hit() { Note("Hit"); }
  void A() { Note("A"); }
  void B() { Note("B"); }
  void Kill() {
    Note("Kill");
    Destroy(gameObject());
  }
  void Count(int n) { Note("Count" + std::to_string(n)); }
};

struct Tracer : StateBehaviour {
  void OnStateEnter(Animator&, const StateInfo& s) override { Note("enter " + s.name); }
  void OnStateExit(Animator&, const StateInfo& s) override { Note("exit " + s.name); }
};
// Controllers name their behaviours by string, so the registration runs during static
// initialisation, before a test can build a controller.
const bool kTracerRegistered = StateBehaviours::Register<Tracer>("Tracer");

// Does per-frame work: the animator must call it every update, with the state's running time.
struct Ticker : StateBehaviour {
  // Static because the animator's side creates the behaviour from its name and the test holds no
  // pointer to it. It outlives a test, so clear it before use.
  static inline std::vector<float> seen;
  void OnStateUpdate(Animator&, const StateInfo& s) override { seen.push_back(s.normalizedTime); }
};
const bool kTickerRegistered = StateBehaviours::Register<Ticker>("Ticker");

// Idle (1 s loop) --Pop--> Pop (0.5 s) --exit time--> Idle; any state --Reset--> Idle; Idle --HP<2--> Low.
std::shared_ptr<const AnimatorController> MakeController() {
  AnimationClip idle("Idle", 1, true);
  idle.AddEvent(0.5f, "Hit");
  AnimationClip pop("Pop", 0.5f, false);
  auto c = std::make_shared<AnimatorController>("Piece");
  // An exit time counts in lengths of the state, so the 1 on the way from Pop to Idle means 0.5 s.
  // Reset has no exit time (-1) and may not lead from Idle to itself, which the trigger tests
  // depend on.
  c->AddParameter("Pop", AnimatorParamType::Trigger)
      .AddParameter("Reset", AnimatorParamType::Trigger)
      .AddParameter("HP", AnimatorParamType::Int, 3)
      .AddParameter("Open", AnimatorParamType::Bool)
      .AddState("Idle", idle, 1, {"Tracer"})
      .AddState("Pop", pop, 1, {"Tracer"})
      .AddState("Low", 1, false, 1, {"Tracer"})
      .AddTransition("Any", "Idle", {{"Reset"}}, -1, false)
      .AddTransition("Idle", "Pop", {{"Pop"}})
      .AddTransition("Pop", "Idle", {}, 1)
      .AddTransition("Idle", "Low", {{"HP", ConditionMode::Less, 2}});
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::Reset();
    gTrace.clear();
    // The object, its Listener and its Animator are made anew for each test. Several tests replace
    // the controller before the first frame, and then the Piece controller never enters a state.
    go = &CreateObject("Piece");
    go->AddComponent<Listener>();
    anim = &go->AddComponent<Animator>();
    anim->SetController(MakeController());
  }
  void TearDown() override { App::Reset(); }
  std::string State() const { return anim->GetCurrentStateInfo().name; }

  GameObject* go = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, EntersTheEntryStateOnTheFirstUpdateAndFiresAHalfwayEventOncePerPass) {
  App::RunFrame();  // frame 1: entry at t = 0
  EXPECT_EQ(gTrace, (std::vector<std::string>{"enter Idle@1"}));
  App::RunFrames(31);
  EXPECT_EQ(gTrace.size(), 1u);
  App::RunFrame();  // frame 33: t = 32/64 = 0.5
  EXPECT_EQ(gTrace.back(), "Hit@33");
  // Frame 96 is at 95/64 s, one step short of the event's second pass. Frame 97 is at 1.5 s, and
  // the normalized time keeps counting past 1 instead of wrapping with the loop.
  App::RunFrames(63);
  EXPECT_EQ(gTrace.size(), 2u);
  App::RunFrame();  // one loop later
  EXPECT_EQ(gTrace.back(), "Hit@97");
  EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 1.5f, 1e-6);
}

TEST_F(AnimatorTest, TriggerTransitionsConsumeTheTriggerAndExitTimeReturns) {
  App::RunFrames(2);
  anim->SetTrigger("Pop");
  App::RunFrame();  // frame 3
  EXPECT_EQ(State(), "Pop");
  EXPECT_FALSE(anim->GetTrigger("Pop"));
  // Pop was entered on frame 3 at time 0, so these frames end on frame 34 at 31/64 s, one step
  // before its exit time.
  App::RunFrames(31);
  EXPECT_EQ(State(), "Pop");
  App::RunFrame();  // frame 35: 0.5 s in Pop
  EXPECT_EQ(State(), "Idle");
  // Within a frame the exit of the old state comes before the entry of the new one.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"enter Idle@1", "exit Idle@3", "enter Pop@3", "exit Pop@35", "enter Idle@35"}));
}

TEST_F(AnimatorTest, TriggersWaitUntilATransitionUsesThem) {
  App::RunFrame();
  anim->SetTrigger("Reset");  // any-state to Idle, not to itself: nothing takes it while in Idle
  App::RunFrames(5);
  EXPECT_TRUE(anim->GetTrigger("Reset"));
  anim->SetTrigger("Pop");
  // Both triggers are set now. Reset cannot be used from Idle, so Pop is taken and Reset stays
  // pending for the next frame.
  App::RunFrame();
  EXPECT_EQ(State(), "Pop");
  App::RunFrame();  // Reset is still set: the any-state transition goes first
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(anim->GetTrigger("Reset"));
  anim->SetTrigger("Pop");
  // Set and cleared with no frame in between, so no update sees the trigger.
  anim->ResetTrigger("Pop");
  App::RunFrames(3);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, NumberConditionsAndParameterReads) {
  App::RunFrame();
  anim->SetBool("Open", true);
  EXPECT_TRUE(anim->GetBool("Open"));
  EXPECT_EQ(anim->GetInteger("HP"), 3);
  // The condition is strictly less than 2, so 2 itself must not leave Idle while 1 does.
  anim->SetInteger("HP", 2);
  App::RunFrame();
  EXPECT_EQ(State(), "Idle");
  anim->SetInteger("HP", 1);
  App::RunFrame();
  EXPECT_EQ(State(), "Low");
  Log::Capture cap;
  anim->SetBool("HP", true);  // wrong type: logged, ignored
  anim->SetTrigger("Nope");
  // The boolean write is refused for an int parameter, so the 1 set earlier is still there.
  EXPECT_EQ(anim->GetInteger("HP"), 1);
  EXPECT_EQ(cap.Count("Nope"), 1);
}

// Controllers are built by copying a base and adding to it (the pieces do). A copy of one already played must
// take the parameters and transitions added to it, and the base must keep its own.
TEST_F(AnimatorTest, AControllerGrownFromAPlayedOneTakesItsNewTransitions) {
  auto base = MakeController();
  anim->SetController(base);
  // The base has to be played before it is copied, so that the copy is taken from a controller
  // already in use.
  App::RunFrame();
  AnimatorController grown = *base;
  grown.AddParameter("Spin", AnimatorParamType::Trigger).AddState("Spin", 1, false, 1, {"Tracer"});
  grown.AddTransition("Idle", "Spin", {{"Spin"}});
  grown.AddTransition("Any", "Low", {{"HP", ConditionMode::Equals, 7}});
  GameObject& other = CreateObject("Other");
  other.AddComponent<Listener>();
  auto& second = other.AddComponent<Animator>();
  // The copy is moved into a shared const controller, so it can be given no further transitions
  // through this pointer.
  second.SetController(std::make_shared<const AnimatorController>(std::move(grown)));
  App::RunFrame();
  second.SetTrigger("Spin");
  App::RunFrame();
  EXPECT_EQ(second.GetCurrentStateInfo().name, "Spin");
  second.SetInteger("HP", 7);  // the new any-state transition
  App::RunFrame();
  EXPECT_EQ(second.GetCurrentStateInfo().name, "Low");
  Log::Capture cap;
  anim->SetTrigger("Spin");  // the base never had it
  // 7 would take the copy to Low. The base has only its own condition, HP below 2, and must stay
  // in Idle.
  anim->SetInteger("HP", 7);
  App::RunFrame();
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(cap.Count("Spin"), 1);
}

TEST_F(AnimatorTest, DeactivationResetsAndValuesSetWhileInactiveAreKept) {
  App::RunFrame();
  anim->SetTrigger("Pop");
  anim->SetInteger("HP", 2);
  App::RunFrame();
  ASSERT_EQ(State(), "Pop");
  go->SetActive(false);
  // HP was 2 and goes back to its default of 3 during SetActive(false), not at the next
  // activation. That is why a trigger set afterwards survives.
  EXPECT_EQ(anim->GetInteger("HP"), 3);  // reset at that moment
  anim->SetTrigger("Pop");               // kept while inactive
  App::RunFrames(3);
  gTrace.clear();
  go->SetActive(true);
  // One update both enters the entry state and follows its transition, so all three notes carry
  // the same frame number.
  App::RunFrame();  // restarts at the entry state, then takes the kept trigger
  EXPECT_EQ(State(), "Pop");
  int64_t f = Time::frameCount();
  EXPECT_EQ(gTrace, (std::vector<std::string>{"enter Idle@" + std::to_string(f), "exit Idle@" + std::to_string(f),
                                              "enter Pop@" + std::to_string(f)}));
}

TEST_F(AnimatorTest, EventsAtOneTimeKeepAuthoredOrderAndADestroyingEventStopsTheRest) {
  AnimationClip clip("Burst", 1, false);
  // B is added before A at the same time and must fire first, so events with equal times may not
  // be reordered. Kill destroys the object, which must stop Hit at the same time and A at 0.75 s.
  clip.AddEvent(0.25f, "B").AddEvent(0.25f, "A").AddEvent(0.5f, "Kill").AddEvent(0.5f, "Hit").AddEvent(0.75f, "A");
  auto c = std::make_shared<AnimatorController>("Burst");
  c->AddState("Burst", clip);
  anim->SetController(c);
  App::RunFrames(1 + 16);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"B@17", "A@17"}));
  // This would reach frame 53, at 52/64 s, which is past the last event at 0.75 s. Its absence
  // from the trace therefore shows that it was dropped and not merely still to come.
  App::RunFrames(16 + 20);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"B@17", "A@17", "Kill@33"}));
}

TEST_F(AnimatorTest, PlayStartsAStatePartWayAndSkipsEarlierEvents) {
  AnimationClip clip("Count", 1, false);
  clip.AddEvent(0.25f, "Count", 1).AddEvent(0.5f, "Count", 2).AddEvent(0.75f, "Count", 3);
  auto c = std::make_shared<AnimatorController>("Count");
  c->AddState("Wait", 1, true).AddState("Count", clip);
  anim->SetController(c);
  // The start position is a fraction of the length, here 0.5 s of a 1 s clip. An event exactly at
  // the start still fires (Count2 on frame 1), the one at 0.25 s is skipped, and the one at 0.75 s
  // comes 16 frames later, on frame 17.
  anim->Play("Count", 0.5f);  // before the first update: replaces the entry
  App::RunFrame();
  App::RunFrames(20);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"Count2@1", "Count3@17"}));
  EXPECT_EQ(State(), "Count");
}

TEST_F(AnimatorTest, TracksKeyChildTransformsAlphaAndActive) {
  GameObject& body = CreateObject("Body", &go->transform());
  GameObject& eye = CreateObject("Eye", &body.transform());
  auto& sr = body.AddComponent<SpriteRenderer>();
  AnimationClip clip("Move", 1, false);
  // Track paths start below the animated object, so Eye is reached as Body/Eye. At a quarter of
  // the clip the linear curves give 0.25 * 2 = 0.5 for the position, 1 + 0.25 * 2 = 1.5 for the
  // scale, 0.25 * 90 = 22.5 degrees and an alpha of 0.75.
  clip.AddTrack("Body", TrackProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 2))
      .AddTrack("Body", TrackProperty::Scale, AnimationCurve::Linear(0, 1, 1, 3))
      .AddTrack("Body", TrackProperty::RotationZ, AnimationCurve::Linear(0, 0, 1, 90))
      .AddTrack("Body", TrackProperty::Alpha, AnimationCurve::Linear(0, 1, 1, 0))
      .AddActiveTrack("Body/Eye", {{0, true}, {0.5f, false}});
  auto c = std::make_shared<AnimatorController>("Move");
  c->AddState("Move", clip);
  anim->SetController(c);
  App::RunFrames(1 + 16);  // t = 0.25
  EXPECT_FLOAT_EQ(body.transform().localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(body.transform().localScale().x, 1.5f);
  // The Scale track leaves z at 1.
  EXPECT_FLOAT_EQ(body.transform().localScale().z, 1.f);
  EXPECT_FLOAT_EQ(body.transform().localEulerAngles().z, 22.5f);
  EXPECT_FLOAT_EQ(sr.color().a, 0.75f);
  EXPECT_TRUE(eye.activeSelf());
  // These frames end on frame 73 at 72/64 = 1.125 s, and the clip does not loop.
  App::RunFrames(16 + 40);  // past the end: holds the last keys
  EXPECT_FALSE(eye.activeSelf());
  EXPECT_FLOAT_EQ(body.transform().localPosition().x, 2.f);
  EXPECT_FLOAT_EQ(sr.color().a, 0.f);
}

TEST_F(AnimatorTest, SpriteTracksSwapFramesAndAnEmptyKeyClearsTheSprite) {
  auto& sr = go->AddComponent<SpriteRenderer>();
  AnimationClip clip("Frames", 0.5f, true);
  clip.AddSpriteTrack("", {{0, "Blocks/FISH_BLUE"}, {0.25f, "Blocks/FISH_GREEN"}, {0.375f, ""}});
  auto c = std::make_shared<AnimatorController>("Frames");
  c->AddState("Frames", clip);
  anim->SetController(c);
  App::RunFrame();
  ASSERT_TRUE(sr.sprite());
  EXPECT_EQ(sr.sprite()->name(), "Blocks/FISH_BLUE");
  App::RunFrames(16);  // t = 0.25
  ASSERT_TRUE(sr.sprite());
  EXPECT_EQ(sr.sprite()->name(), "Blocks/FISH_GREEN");
  App::RunFrames(8);
  EXPECT_FALSE(sr.sprite());
  // 16 + 8 + 8 frames after the first make 0.5 s, the full length of the clip, so the time wraps
  // to the key at 0.
  App::RunFrames(8);  // looped back to the first frame
  ASSERT_TRUE(sr.sprite());
  EXPECT_EQ(sr.sprite()->name(), "Blocks/FISH_BLUE");
}

TEST_F(AnimatorTest, TestHooksFireEventsAndFinishStates) {
  App::RunFrame();
  // The event is delivered inside the call, with no frame run, so the note still carries frame 1.
  anim->TestFireEvent("Hit");
  EXPECT_EQ(gTrace.back(), "Hit@1");
  anim->SetTrigger("Pop");
  App::RunFrame();
  ASSERT_EQ(State(), "Pop");
  anim->TestFinishState();  // runs Pop to its end: the exit-time transition follows at once
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, PerFrameBehavioursRunEveryUpdateBesideOnesThatOnlyEnterAndExit) {
  auto c = std::make_shared<AnimatorController>("Wait");
  // Two transitions lead to Done: one waits for the trigger, the other for two lengths of the
  // state, 0.5 s. The test leaves on frame 5, long before the timed one is due. In a state of 0.25
  // s each frame adds (1/64) / 0.25 = 0.0625 to the normalized time.
  c->AddParameter("Go", AnimatorParamType::Trigger)
      .AddState("Wait", 0.25f, false, 1, {"Tracer", "Ticker"})
      .AddState("Done", 1, false, 1, {"Tracer"})
      .AddTransition("Wait", "Done", {{"Go"}})
      .AddTransition("Wait", "Done", {}, 2);
  anim->SetController(c);
  Ticker::seen.clear();
  App::RunFrames(4);
  EXPECT_EQ(Ticker::seen, (std::vector<float>{0, 0.0625f, 0.125f, 0.1875f}));
  anim->SetTrigger("Go");  // after frames where only the timed transition could still come
  App::RunFrame();
  EXPECT_EQ(State(), "Done");
  // Done has no Ticker, so the fifth value comes from Wait: it is still updated in the frame in
  // which it is left.
  EXPECT_EQ(Ticker::seen.size(), 5u);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"enter Wait@1", "exit Wait@5", "enter Done@5"}));
}

// Records the state's time when it is left, and who entered what.
struct ExitClock : StateBehaviour {
  // Shared by all animators that use the behaviour, so the values stand in the order in which
  // states were left. Clear it before the part that is to be measured.
  static inline std::vector<float> left;
  void OnStateEnter(Animator& a, const StateInfo& s) override { Note(a.gameObject().name() + " " + s.name); }
  void OnStateExit(Animator&, const StateInfo& s) override { left.push_back(s.normalizedTime); }
};
const bool kExitClockRegistered = StateBehaviours::Register<ExitClock>("ExitClock");

// Wait (0.7 s loop, nothing timed) --Go--> Done; `awake` adds a per-frame behaviour, so it never rests.
std::shared_ptr<const AnimatorController> RestController(bool awake) {
  // ExitClock only reacts to entering and leaving, so it does not keep the animator awake; Ticker
  // does, as it wants a call each frame. Apart from that the two variants are the same, and
  // differences in their results come from resting.
  std::vector<std::string> wait{"ExitClock"};
  if (awake) wait.push_back("Ticker");
  auto c = std::make_shared<AnimatorController>("Rest");
  c->AddParameter("Go", AnimatorParamType::Trigger)
      .AddParameter("Back", AnimatorParamType::Trigger)
      .AddState("Wait", 0.7f, true, 1.5f, wait)
      .AddState("Done", 1, false, 1, {"ExitClock"})
      .AddTransition("Wait", "Done", {{"Go"}})
      .AddTransition("Done", "Wait", {{"Back"}});
  return c;
}

struct Poker : Component {
  // The pointers are not owned. The animators must still exist when the event fires.
  std::vector<Animator*> targets;
  void Awake() override { BindEvent("Poke", &Poker::Poke); }
  void Poke() {
    Note("Poke");
    for (Animator* a : targets) a->SetTrigger("Go");
  }
};

TEST_F(AnimatorTest, AnAnimatorAtRestKeepsTheTimeOfOneUpdatedEveryFrame) {
  Animator& resting = CreateObject("Resting").AddComponent<Animator>();
  Animator& ticking = CreateObject("Ticking").AddComponent<Animator>();
  resting.SetController(RestController(false));
  ticking.SetController(RestController(true));
  // The comparison is exact on purpose. A clock that catches up after resting must give the very
  // value that adding frame by frame gives, so a tolerance would hide what is tested.
  auto same = [&](const char* when) {
    EXPECT_EQ(resting.GetCurrentStateInfo().normalizedTime, ticking.GetCurrentStateInfo().normalizedTime) << when;
  };
  App::RunFrames(50);
  same("plain frames");
  // 0.37 has no exact binary form, so the additions round, and one multiplication in their place
  // could end on a different value.
  Time::SetTimeScale(0.37f);
  App::RunFrames(33);
  same("slowed clock");
  // The speed changes while one animator rests. The time before the change must be counted at the
  // old speed and only the frames after it at 1.3.
  resting.SetSpeed(1.3f);
  ticking.SetSpeed(1.3f);
  App::RunFrames(20);
  Time::SetTimeScale(0);
  App::RunFrames(5);
  same("faster animators, stopped clock");
  // With the time scale at 0 only unscaled time moves on, so the switch sets both clocks running
  // again without a change of scale.
  resting.SetUnscaledTime(true);
  ticking.SetUnscaledTime(true);
  App::RunFrames(7);
  same("unscaled");
  // Cleared just before the triggers, so the two values are the exits from Wait, one for each
  // animator.
  ExitClock::left.clear();
  resting.SetTrigger("Go");
  ticking.SetTrigger("Go");
  App::RunFrame();
  EXPECT_EQ(resting.GetCurrentStateInfo().name, "Done");
  ASSERT_EQ(ExitClock::left.size(), 2u);
  EXPECT_EQ(ExitClock::left[0], ExitClock::left[1]) << "the time handed to OnStateExit";
  App::RunFrames(9);
  same("the next state");
  // The time scale is shared by the process, so the test puts it back itself.
  Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, AWriteToAnAnimatorAtRestActsOnTheFrameItWouldHave) {
  // The fixture's own animator is switched off so that its notes stay out of the trace.
  go->SetActive(false);
  // Creation order: before, clock, after, each resting one with a twin that never rests. The clock's event
  // pokes them all: the ones already updated in that frame move on the next, the ones still to come in it.
  auto make = [](const char* name, bool awake) -> Animator& {
    Animator& a = CreateObject(name).AddComponent<Animator>();
    a.SetController(RestController(awake));
    return a;
  };
  Animator& before = make("Before", false);
  Animator& beforeTwin = make("BeforeTwin", true);
  GameObject& clockObject = CreateObject("Clock");
  Poker& poker = clockObject.AddComponent<Poker>();
  Animator& clock = clockObject.AddComponent<Animator>();
  Animator& after = make("After", false);
  Animator& afterTwin = make("AfterTwin", true);
  AnimationClip tick("Tick", 1, false);
  tick.AddEvent(0.25f, "Poke");
  auto c = std::make_shared<AnimatorController>("Clock");
  c->AddState("Tick", tick);
  clock.SetController(c);
  // The clock reaches 0.25 s on frame 17 and sets all four triggers. Before and its twin were
  // updated earlier in that frame and move on frame 18; After and its twin are still to come and
  // move on 17.
  poker.targets = {&before, &beforeTwin, &after, &afterTwin};
  ExitClock::left.clear();
  App::RunFrames(20);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"Before Wait@1", "BeforeTwin Wait@1", "After Wait@1", "AfterTwin Wait@1",
                                              "Poke@17", "After Done@17", "AfterTwin Done@17", "Before Done@18",
                                              "BeforeTwin Done@18"}));
  ASSERT_EQ(ExitClock::left.size(), 4u);
  // The After pair left first, so its times are entries 0 and 1, and those of the Before pair are
  // entries 2 and 3.
  EXPECT_EQ(ExitClock::left[0], ExitClock::left[1]) << "left in the frame of the write";
  EXPECT_EQ(ExitClock::left[2], ExitClock::left[3]) << "left in the frame after";
  gTrace.clear();
  // Only Before gets the trigger, so its twin stays in Done and writes nothing.
  before.SetTrigger("Back");  // from game code between frames: the next frame
  App::RunFrame();
  EXPECT_EQ(gTrace, (std::vector<std::string>{"Before Wait@21"}));
  gTrace.clear();
  GameObject& afterObject = after.gameObject();
  afterObject.SetActive(false);  // off while at rest, on again: starts over at the entry
  App::RunFrames(3);
  afterObject.SetActive(true);
  App::RunFrame();
  // Frames 22 to 24 pass while the object is off. It was in Done by then, so the entry into Wait
  // on frame 25, at time 0, shows a fresh start and not a resumed state.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"After Wait@25"}));
  EXPECT_EQ(after.GetCurrentStateInfo().normalizedTime, 0);
}

struct Blinker : Component {
  void Awake() override { BindEvent("Blink", &Blinker::Blink); }
  // The object's name comes first, so the notes of the two twins differ only in that prefix.
  void Blink() { Note(gameObject().name() + " blink"); }
};

TEST_F(AnimatorTest, EventsAndExitTimesOfAnAnimatorAtRestComeOnTheirFrame) {
  go->SetActive(false);
  // Hold (0.3 s) --exit time--> Blink (0.5 s loop, events at 0 and 0.25 s, nothing moved); a twin never rests.
  auto make = [](const char* name, bool awake) -> Animator& {
    std::vector<std::string> behaviours{"ExitClock"};
    if (awake) behaviours.push_back("Ticker");
    AnimationClip blink("Blink", 0.5f, true);
    blink.AddEvent(0, "Blink").AddEvent(0.25f, "Blink");
    auto c = std::make_shared<AnimatorController>("Blink");
    c->AddState("Hold", 0.3f, false, 1, behaviours)
        .AddState("Blink", blink, 1, behaviours)
        .AddTransition("Hold", "Blink", {}, 1);
    GameObject& o = CreateObject(name);
    o.AddComponent<Blinker>();
    Animator& a = o.AddComponent<Animator>();
    a.SetController(c);
    return a;
  };
  Animator& resting = make("Resting", false);
  Animator& ticking = make("Ticking", true);
  App::RunFrames(60);
  Time::SetTimeScale(0.6f);
  App::RunFrames(70);
  Time::SetTimeScale(1.7f);  // a faster clock brings the next event sooner than foreseen
  App::RunFrames(50);
  // The speed rises on top of the 1.7 time scale, which again brings the pending event closer
  // while the animator rests.
  resting.SetSpeed(2.5f);
  ticking.SetSpeed(2.5f);
  App::RunFrames(45);
  Time::SetTimeScale(1);
  // The loop below would pass on an empty trace, so the number of notes is checked first. It must
  // be even because each note has a partner.
  ASSERT_GE(gTrace.size(), 12u);
  ASSERT_EQ(gTrace.size() % 2, 0u);
  for (size_t i = 0; i < gTrace.size(); i += 2) {
    std::string twin = gTrace[i];
    ASSERT_EQ(twin.rfind("Resting", 0), 0u) << twin;
    // The resting animator was created first, so each of its notes is directly followed by the
    // twin's. Both names have seven letters, and replacing them turns "Resting Hold@1" into the
    // expected "Ticking Hold@1".
    twin.replace(0, 7, "Ticking");
    EXPECT_EQ(gTrace[i + 1], twin);
  }
  EXPECT_EQ(gTrace[0], "Resting Hold@1");
  EXPECT_EQ(gTrace[2], "Resting Blink@21");  // 0.3 s in: frame 1 + ceil(0.3 * 64)
  EXPECT_EQ(resting.GetCurrentStateInfo().normalizedTime, ticking.GetCurrentStateInfo().normalizedTime);
}

TEST_F(AnimatorTest, AControllerGrownInUseReachesItsAnimatorsAtRest) {
  auto c = std::make_shared<AnimatorController>("Grow");
  c->AddParameter("HP", AnimatorParamType::Int, 3).AddState("Wait", 1, true, 1, {"Tracer"}).AddState("Low", 1, false);
  anim->SetController(c);
  App::RunFrames(10);
  // The animator shares this controller and has been waiting in a state with no way out. The
  // change must wake it although no parameter is written, since HP is 3 and already above 2.
  c->AddTransition("Wait", "Low", {{"HP", ConditionMode::Greater, 2}});  // holds already: taken on the next frame
  App::RunFrame();
  EXPECT_EQ(State(), "Low");
  EXPECT_EQ(gTrace, (std::vector<std::string>{"enter Wait@1", "exit Wait@11"}));
}

TEST(AnimatorControllerTest, ParsesTheFileFormatAndSkipsBrokenParts) {
  Log::Capture cap;
  auto c = AnimatorController::Parse(R"({
    "parameters":[{"name":"End","type":"trigger"},{"name":"HP","type":"int","value":2},{"name":"X","type":"colour"}],
    "entry":"Loop",
    "states":[{"name":"Start","clip":"Start"},{"name":"Loop","length":0.5,"loop":true,"speed":2,"behaviours":["Tracer"]},
              {"name":"Gone","clip":"Missing"}],
    "transitions":[{"from":"Any","to":"Start","conditions":[{"parameter":"End"}],"toSelf":false},
                   {"from":"Start","to":"Loop","exitTime":1},
                   {"from":"Loop","to":"Start","conditions":[{"parameter":"HP","mode":"!=","threshold":2}]},
                   {"from":"Loop","to":"Nowhere","exitTime":1},
                   {"from":"Loop","to":"Start"},
                   {"from":"Loop","to":"Start","conditions":[{"parameter":"Unknown"}]}],
    "clips":[{"name":"Start","length":0.75,"tracks":[{"path":"","property":"position.y","interpolation":"linear",
                "keys":[{"time":0,"value":0},{"time":0.75,"value":3}]},{"path":"","property":"hue"}],
              "events":[{"time":0.75,"function":"EndAnim"},{"time":0.1,"function":"Play","intParameter":63}]}]})",
                                     "anim/Test");
  ASSERT_TRUE(c);
  // The parameter with the type "colour" is dropped and the other two stay.
  EXPECT_EQ(c->parameters.size(), 2u);
  // A state whose clip is missing is kept, and the problem is only logged.
  ASSERT_EQ(c->states.size(), 3u);
  EXPECT_EQ(c->states[c->entryState].name, "Loop");
  // The state gives no length of its own; 0.75 is that of its clip.
  EXPECT_FLOAT_EQ(c->states[0].length, 0.75f);
  EXPECT_FLOAT_EQ(c->states[1].speed, 2.f);
  EXPECT_TRUE(c->states[1].loop);
  // Three of the six transitions are dropped: one leads to a state that does not exist, one has
  // neither condition nor exit time, and one tests an unknown parameter.
  ASSERT_EQ(c->transitions.size(), 3u);
  EXPECT_EQ(c->transitions[0].from, AnimatorTransition::kAnyState);
  EXPECT_FALSE(c->transitions[0].canTransitionToSelf);
  EXPECT_EQ(c->transitions[2].conditions[0].mode, ConditionMode::NotEqual);
  const auto& clip = *c->states[0].clip;
  ASSERT_EQ(clip.tracks.size(), 1u);
  // The value rises from 0 to 3 over 0.75 s, so 0.25 s gives 1.
  EXPECT_FLOAT_EQ(clip.tracks[0].curve.Evaluate(0.25f), 1.f);  // linear interpolation
  ASSERT_EQ(clip.events.size(), 2u);
  EXPECT_EQ(clip.events[0].function, "Play");  // sorted by time
  EXPECT_EQ(clip.events[0].intParameter, 63);
  EXPECT_TRUE(cap.Contains("colour"));
  EXPECT_TRUE(cap.Contains("Missing"));
  EXPECT_TRUE(cap.Contains("Nowhere"));
  EXPECT_TRUE(cap.Contains("hue"));

  // Text that is not JSON and a controller without states both give a null result, unlike the
  // smaller mistakes above.
  EXPECT_FALSE(AnimatorController::Parse("{not json", "anim/Bad"));
  EXPECT_FALSE(AnimatorController::Parse(R"({"states":[]})", "anim/Empty"));
}

TEST(AnimatorControllerTest, LoadsByNameFromTheAssetRoots) {
  testsupport::TempDir dir;
  auto roots = Paths::assetRoots();
  Paths::SetAssetRoots({dir.path()});
  testsupport::WriteFile(dir / "anim/LoadTestBlink.json",
                         R"({"states":[{"name":"Blink","length":0.2}],"parameters":[{"name":"Go"}]})");
  auto c = Resources::LoadController("LoadTestBlink");
  Log::Capture cap;
  auto missing = Resources::LoadController("LoadTestNone");
  auto again = Resources::LoadController("LoadTestNone");
  // The roots go back before the first ASSERT, which would leave the test early and keep the
  // temporary directory in place for later tests.
  Paths::SetAssetRoots(roots);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name, "LoadTestBlink");
  EXPECT_EQ(c->states[0].name, "Blink");
  // The directory is no longer among the roots, so getting the same pointer again means that it
  // comes from what was loaded before.
  EXPECT_EQ(Resources::LoadController("LoadTestBlink"), c);  // shared
  EXPECT_FALSE(missing);
  EXPECT_FALSE(again);
  // The second request for the missing name also fails, but it is not logged again.
  EXPECT_EQ(cap.Count("LoadTestNone"), 1);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldEnds) {
  AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 2, 4);
  EXPECT_EQ(flat.Evaluate(-1), 0.f);
  EXPECT_EQ(flat.Evaluate(3), 4.f);
  EXPECT_FLOAT_EQ(flat.Evaluate(1), 2.f);       // smoothstep is symmetric
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.625f);  // 4 * (3s² - 2s³), s = 0.25
  AnimationCurve lin = AnimationCurve::Linear(0, 1, 1, 3);
  EXPECT_FLOAT_EQ(lin.Evaluate(0.25f), 1.5f);
  AnimationCurve c;
  // The keys are added out of order and must end up sorted by time: 0, 0.5, 1.
  c.AddKey(1, 10);
  c.AddKey(0, 0);
  c.AddKey({0.5f, 7, 0, 0});
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c.keys[1].time, 0.5f);
  EXPECT_EQ(c.Evaluate(0.5f), 7.f);
  EXPECT_EQ(c.lastTime(), 1.f);
  // A curve without keys evaluates to 0.
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0.f);
  // An infinite tangent makes the segment a step: the value of the left key holds up to the next
  // key and changes exactly at its time.
  AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, INFINITY, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.f);
  EXPECT_EQ(step.Evaluate(1), 5.f);
}

// The clock of an animator at rest catches up in jumps; every pair it gives must be the one k additions give, bit
// for bit: steps that round up or down, exact ties to even, clocks crossing binades, zero, negative and no step.
TEST(AnimatorClock, CatchingUpInJumpsGivesTheSumsOfEveryStep) {
  // Comparing bit patterns also tells -0.0 from 0.0, which == treats as equal.
  auto bits = [](double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  auto check = [&](double t, double step, uint64_t k) {
    // The reference result comes from plain additions: now is the sum after k steps and prev the
    // one after k - 1. StepSums must return the same pair, p for prev and n for now.
    double prev = t, now = t;
    for (uint64_t i = 0; i < k; ++i) {
      prev = now;
      now = now + step;
    }
    double p = 0, n = 0;
    detail::StepSums(t, step, k, p, n);
    EXPECT_EQ(bits(p), bits(prev)) << t << " + " << step << " x" << k;
    EXPECT_EQ(bits(n), bits(now)) << t << " + " << step << " x" << k;
  };
  const double u = std::ldexp(1.0, -53);  // the ulp of [0.5, 1)
  struct Case {
    double t, step;
    uint64_t k;
  };
  // A step of 2.5 u lands halfway between two doubles, and ties go to the even multiple. From 0.5
  // + 3u the exact sum 5.5u rounds to 6u, then 8.5u to 8u and 10.5u to 10u, so the first step
  // differs from the later ones. From 4u it goes to 6u and 8u at once.
  const std::vector<Case> cases = {
      {0, 1.0 / 64, 1},         {0, 1.0 / 64, 70000},       {0.1, 0.8 / 64, 5000},  {0.3, 1.3 / 60, 20000},
      {0.5 + 3 * u, 2.5 * u, 4000},  // a tie, from an odd multiple
      {0.5 + 4 * u, 2.5 * u, 4000},  // a tie, from an even one
      {0.5 + 3 * u, 3.5 * u, 4000},  {0.75, 1e-9, 100000},  {1e6, 1.0 / 64, 1000},  {123.456, 1e-14, 50000},
      {-2.0, 0.7 / 64, 9000},      {2.0, -0.7 / 64, 9000},    {0.25, 0.0, 100000},    {-0.0, 0.0, 10},
      {0.9999, 3.0, 40},
  };
  for (const Case& c : cases) check(c.t, c.step, c.k);
  // The fixed seed repeats the same sequence on each run, so a failing case can be found again.
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 3000; ++i) {
    // The exponent runs from -12 to 11, so starts range from tiny values up to 2048, and every
    // fifth case starts at 0. Steps lie between 0.25/64 and 2.25/64, which makes many of the
    // clocks cross powers of two, where the rounding changes.
    const double t = unit(rng) * std::ldexp(1.0, static_cast<int>(rng() % 24) - 12);
    const double step = (0.25 + 2 * unit(rng)) / 64;
    check(i % 5 == 0 ? 0.0 : t, step, 1 + rng() % 3000);
  }
}

}  // namespace
