#pragma once
// The frame loop: fixed phases, each followed by the hooks engine modules plug in.
#include <cstdint>
#include <functional>

namespace engine {

enum class Phase : int {
  MainThreadQueue = 0,
  Input = 1,
  Starts = 2,
  FixedSteps = 3,
  Update = 4,
  Sequences = 5,
  Tweens = 6,
  Animators = 7,
  Particles = 8,
  LateUpdate = 9,
  UiLayout = 10,
  Draw = 11,
  EndOfFrame = 12,
  Destroys = 13,
  SceneSwitch = 14
};
inline constexpr int kPhaseCount = 15;

class App {
 public:
  // Engine modules (input, tweens, animator, particles, UI, drawing, audio) plug into the frame here. A hook runs in
  // its phase after that phase's built-in work; hooks of one phase run in registration order.
  static int AddPhaseHook(Phase phase, std::function<void()> fn);
  static void RemovePhaseHook(int id);
  static int AddFixedStepHook(std::function<void()> fn);  // after each fixed step's FixedUpdate pass
  // Seconds of the frame about to run. Default: exactly 1/64 (headless). The SDL backend installs a real clock.
  static void SetFrameClock(std::function<double()> clock);
  static void RunFrame();
  static void RunFrames(int n);  // stops early once quit is requested
  static void RequestQuit();
  static bool quitRequested();
  // Tests: destroys every object (their hooks run), drops a pending scene switch, resets Time and the frame count,
  // reseeds Random with 0, clears the sound log; keeps registrations (scenes, templates, hooks).
  static void Reset();

  static bool inFrame();
  static Phase currentPhase();
  // OnApplicationPause(paused) to every enabled component on an active object (input module, phase 1).
  static void SendApplicationPause(bool paused);
};

}  // namespace engine
