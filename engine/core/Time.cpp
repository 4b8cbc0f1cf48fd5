/*
 * Turns frame lengths into clamped real time and scaled game time, and hands out fixed steps
 * against the scaled time. In each frame BeginFrame comes first, then BeginFixedStep until it
 * gives false, with EndFixedStep after each step. All state is one global Clock.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

namespace {
struct Clock {
  int64_t time = 0, unscaled = 0, delta = 0, unscaledDelta = 0, fixed = 0, steps = 0, frames = 0;
  double scaledCarry = 0;  // sub-µs part of scaled time, so a slowed clock does not drift
  int stepsThisFrame = 0;
  bool inStep = false;
  float scale = 1;
};
Clock c;
}  // namespace

float Time::deltaTime() { return c.inStep ? fixedDeltaTime() : static_cast<float>(c.delta / 1e6); }
float Time::unscaledDeltaTime() { return static_cast<float>(c.unscaledDelta / 1e6); }
double Time::time() { return c.time / 1e6; }
double Time::unscaledTime() { return c.unscaled / 1e6; }
double Time::fixedTime() { return c.fixed / 1e6; }
int64_t Time::frameCount() { return c.frames; }
float Time::timeScale() { return c.scale; }
// NaN fails the comparison and becomes 0 too.
void Time::SetTimeScale(float scale) { c.scale = scale > 0 ? scale : 0; }
int64_t Time::timeMicros() { return c.time; }
int64_t Time::unscaledTimeMicros() { return c.unscaled; }
int64_t Time::deltaMicros() { return c.inStep ? kFixedStepMicros : c.delta; }
int64_t Time::fixedStepCount() { return c.steps; }
bool Time::inFixedStep() { return c.inStep; }

void Time::Reset() { c = Clock{}; }

void Time::BeginFrame(int64_t dt) {
  if (dt < 0) dt = 0;
  if (dt > kMaxFrameMicros) dt = kMaxFrameMicros;
  c.frames += 1;
  c.unscaledDelta = dt;
  c.unscaled += dt;
  if (c.scale == 1) {
    c.delta = dt;
  } else {
    // At scale 0.5 a frame of 15625 µs is worth 7812.5: this one moves 7812 and carries 0.5, the
    // next moves 7813.
    c.scaledCarry += static_cast<double>(dt) * c.scale;
    c.delta = static_cast<int64_t>(std::floor(c.scaledCarry));
    c.scaledCarry -= static_cast<double>(c.delta);
  }
  c.time += c.delta;
  c.stepsThisFrame = 0;
}

bool Time::BeginFixedStep() {
  // With time 45000 and fixed 20000 a step to 40000 is due, but the one to 60000 is not. After
  // five steps with time 150000 and fixed 100000, fixed jumps to 140000, which keeps the part
  // below one step.
  if (c.stepsThisFrame >= 5 || c.fixed + kFixedStepMicros > c.time) {
    // Drop time we cannot catch up with instead of piling up steps.
    if (c.stepsThisFrame >= 5 && c.fixed + kFixedStepMicros <= c.time)
      c.fixed = c.time - (c.time - c.fixed) % kFixedStepMicros;
    return false;
  }
  c.fixed += kFixedStepMicros;
  c.steps += 1;
  c.stepsThisFrame += 1;
  c.inStep = true;
  return true;
}

void Time::EndFixedStep() { c.inStep = false; }

}  // namespace engine
