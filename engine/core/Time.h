#pragma once
// Game clock in integer microseconds: exact frames headless (1/64 s), fixed steps of 0.02 s.
#include <cstdint>

namespace engine {

class App;

struct Time {
  static constexpr int64_t kHeadlessFrameMicros = 15625;
  static constexpr int64_t kFixedStepMicros = 20000;
  static constexpr int64_t kMaxFrameMicros = 100000;  // at most 5 fixed steps a frame

  static float deltaTime();  // scaled; the step time inside fixed steps
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedStepMicros / 1e6f; }
  static double time();  // scaled time at the start of this frame
  static double unscaledTime();
  static double fixedTime();  // scaled time of the last fixed step
  static int64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative is taken as 0

  static int64_t timeMicros();
  static int64_t unscaledTimeMicros();
  static int64_t deltaMicros();
  static int64_t fixedStepCount();  // fixed steps run so far
  static bool inFixedStep();

 private:
  friend class App;
  static void Reset();
  static void BeginFrame(int64_t unscaledDeltaMicros);
  static bool BeginFixedStep();  // false when no step is due (or 5 ran this frame)
  static void EndFixedStep();
};

}  // namespace engine
