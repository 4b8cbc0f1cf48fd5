// Frame cost of the tween and animator phases at the board's worst case: 3000 live tweens (the game's stated
// capacity) and one animator per cell of a 9×9 board.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
// Receives the clip's event: the name bound in Awake must match the one given to AddEvent, here
// "Pulse".
struct Pulse : Component {
  int count = 0;
  void Awake() override { BindEvent("Pulse", &Pulse::OnPulse); }
  void OnPulse() { ++count; }
};
}  // namespace

// Times a single frame with n live tweens; making them, their first frame and the clean-up all run
// with the timer paused.
static void BM_TweenFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  App::Reset();
  std::vector<GameObject*> pieces;
  for (int i = 0; i < n; ++i) pieces.push_back(&CreateObject("Piece"));
  for (auto _ : state) {
    state.PauseTiming();
    // The duration of 100 far outlasts the two frames a tween lives, so none finishes during the
    // timed one.
    for (GameObject* p : pieces) Tweens::Move(p->transform(), {1, 1, 0}, 100.f).SetEase(Ease::Linear);
    App::RunFrame();  // made this frame: first step next frame
    state.ResumeTiming();
    App::RunFrame();
    state.PauseTiming();
    // Without this, live tweens would pile up from one iteration to the next, 3000 and then 6000,
    // and the timed frame would keep growing.
    Tweens::KillAll();
    App::RunFrame();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  App::Reset();
}
BENCHMARK(BM_TweenFrame)->Arg(200)->Arg(3000);

static void BM_AnimatorFrame(benchmark::State& state) {
  App::Reset();
  AnimationClip clip("Idle", 1, true);
  clip.AddTrack("", TrackProperty::Scale, AnimationCurve::EaseInOut(0, 1, 1, 1.2f)).AddEvent(0.5f, "Pulse");
  auto c = std::make_shared<AnimatorController>("Bench");
  c->AddParameter("Pop", AnimatorParamType::Trigger).AddState("Idle", clip).AddState("Pop", 0.3f, false);
  // Nothing here sets the Pop trigger, so the animators stay in Idle.
  c->AddTransition("Idle", "Pop", {{"Pop"}}).AddTransition("Pop", "Idle", {}, 1);
  for (int i = 0; i < 81; ++i) {
    GameObject& cell = CreateObject("Cell");
    cell.AddComponent<Pulse>();
    // All 81 animators share one controller.
    cell.AddComponent<Animator>().SetController(c);
  }
  // Takes the new objects' first frame out of the timing.
  App::RunFrame();
  for (auto _ : state) App::RunFrame();
  state.SetItemsProcessed(state.iterations() * 81);
  App::Reset();
}
BENCHMARK(BM_AnimatorFrame);
