/*
 * Runs each frame as a fixed sequence of phases over one shared state. RunFrame settles the
 * frame's length and passes it to Time before the first phase, then lets each phase do its
 * built-in work and run its hook list. The in-frame flag refuses nested frames and resets, and
 * makes hook removal leave blanks for RunHooks to sweep.
 */
#include "engine/core/App.h"

#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Guard.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"

namespace engine {

namespace {
struct Hook {
  int id;
  std::function<void()> fn;
};
struct AppState {
  std::vector<Hook> phases[kPhaseCount];
  std::vector<Hook> fixed;
  int nextId = 1;
  std::function<double()> clock;
  bool quit = false;
  bool inFrame = false;
  Phase phase = Phase::MainThreadQueue;
};
// Built on first call, so hooks can be registered even from another file's static initialiser.
AppState& S() {
  static AppState s;
  return s;
}

void RunHooks(std::vector<Hook>& hooks) {
  // Index loop: a hook may add or remove hooks; removed ones are blanked, not erased, while we run.
  for (size_t i = 0; i < hooks.size(); ++i) {
    if (!hooks[i].fn) continue;
    // Runs a copy: the hook may remove itself or add others, which would clear or move the stored
    // function in mid-call. A hook added to this list is reached in the same pass, since the size
    // is read again each turn.
    auto fn = hooks[i].fn;
    Guard("phase hook", fn);
  }
  std::erase_if(hooks, [](const Hook& h) { return !h.fn; });
}
}  // namespace

int App::AddPhaseHook(Phase phase, std::function<void()> fn) {
  auto& s = S();
  // Phase and fixed-step hooks share one counter, so an id names a single hook across the lists
  // and RemovePhaseHook serves both kinds.
  int id = s.nextId++;
  s.phases[static_cast<int>(phase)].push_back({id, std::move(fn)});
  return id;
}

int App::AddFixedStepHook(std::function<void()> fn) {
  auto& s = S();
  int id = s.nextId++;
  s.fixed.push_back({id, std::move(fn)});
  return id;
}

void App::RemovePhaseHook(int id) {
  auto& s = S();
  auto blank = [id](std::vector<Hook>& v) {
    for (auto& h : v)
      if (h.id == id) h.fn = nullptr;
  };
  for (auto& v : s.phases) blank(v);
  blank(s.fixed);
  // Inside a frame RunHooks may be walking one of these lists by index; erasing would shift
  // entries and skip a hook.
  if (!s.inFrame) {
    for (auto& v : s.phases) std::erase_if(v, [](const Hook& h) { return !h.fn; });
    std::erase_if(s.fixed, [](const Hook& h) { return !h.fn; });
  }
}

void App::SetFrameClock(std::function<double()> clock) { S().clock = std::move(clock); }

void App::RunFrame() {
  auto& s = S();
  if (s.inFrame) {
    Log::Error("RunFrame called inside a frame; ignored");
    return;
  }
  s.inFrame = true;
  auto& world = detail::World::Get();
  int64_t dt = Time::kHeadlessFrameMicros;
  if (s.clock) {
    double secs = 0;
    // A clock that fails or gives NaN or infinity leaves the headless step in place; 0.02 s
    // becomes 20000 microseconds.
    if (Guard("frame clock", [&] { secs = s.clock(); }) && std::isfinite(secs)) dt = std::llround(secs * 1e6);
  }
  Time::BeginFrame(dt);
  Log::frame = Time::frameCount();
  // Read once, so a switch in mid-phase cannot pair a zero start time with a real end.
  const bool profiling = FrameProfile::enabled();
  auto phase = [&](Phase p, auto&& work) {
    s.phase = p;
    const int64_t t0 = profiling ? FrameProfile::detail::Now() : 0;
    work();
    RunHooks(s.phases[static_cast<int>(p)]);
    if (profiling) FrameProfile::detail::AddPhase(static_cast<int>(p), FrameProfile::detail::Now() - t0);
  };
  phase(Phase::MainThreadQueue, [] { MainThread::Drain(); });
  phase(Phase::Input, [] {});
  phase(Phase::Starts, [&] { world.RunStarts(); });
  phase(Phase::FixedSteps, [&] {
    // May turn several times or not at all in a frame; the fixed hooks run inside each step, the
    // phase's own hooks once after the last.
    while (Time::BeginFixedStep()) {
      world.RunPass(detail::World::Pass::FixedUpdate);
      detail::SequenceRunner::RunFixedStep();
      RunHooks(s.fixed);
      Time::EndFixedStep();
    }
  });
  phase(Phase::Update, [&] { world.RunPass(detail::World::Pass::Update); });
  phase(Phase::Sequences, [] { detail::SequenceRunner::RunPhase(); });
  phase(Phase::Tweens, [] {});
  phase(Phase::Animators, [] {});
  phase(Phase::Particles, [] {});
  phase(Phase::LateUpdate, [&] { world.RunPass(detail::World::Pass::LateUpdate); });
  phase(Phase::UiLayout, [] {});
  phase(Phase::Draw, [] {});
  phase(Phase::EndOfFrame, [] { detail::SequenceRunner::RunEndOfFrame(); });
  phase(Phase::Destroys, [&] { world.ProcessDestroys(); });
  phase(Phase::SceneSwitch, [] { SceneManager::RunSwitch(); });
  s.phase = Phase::MainThreadQueue;
  s.inFrame = false;
}

void App::RunFrames(int n) {
  for (int i = 0; i < n && !S().quit; ++i) RunFrame();
}

void App::RequestQuit() { S().quit = true; }
bool App::quitRequested() { return S().quit; }
bool App::inFrame() { return S().inFrame; }
Phase App::currentPhase() { return S().phase; }

void App::SendApplicationPause(bool paused) { detail::World::Get().BroadcastPause(paused); }

void App::Reset() {
  auto& s = S();
  if (s.inFrame) {
    Log::Error("App::Reset inside a frame; ignored");
    return;
  }
  SceneManager::DropPending();
  auto& world = detail::World::Get();
  world.buildDepth = 0;
  world.deferred.clear();
  world.DestroyRoots(false);
  // Sequences, starts and main-thread work are cleared after the roots are destroyed, so whatever
  // the destroy hooks queued there goes too.
  detail::SequenceRunner::Clear();
  world.starts.clear();
  MainThread::Clear();
  SceneManager::ResetActive();
  Time::Reset();
  Time::SetTimeScale(1);
  Random::SeedAll(0);
  Log::frame = 0;
  Log::ResetOnce();
  Audio::ClearPlayLog();
  s.quit = false;
}

}  // namespace engine
