/*
 * Stops assignment and lowering from taking the count below zero, logging each refusal under the
 * counter's name.
 */
#include "effects/EffectCounter.h"

#include "engine/io/Log.h"

EffectCounter& EffectCounter::operator=(int v) {
  if (v < 0) {
    engine::Log::Warning(name_ + " set to " + std::to_string(v) + "; kept at 0");
    v = 0;
  }
  value_ = v;
  return *this;
}

void EffectCounter::Lower(int n) {
  // Lowering a count of 1 by 3 would give -2, so it stops at 0.
  if (value_ - n < 0) {
    engine::Log::Warning(name_ + " lowered below 0 (was " + std::to_string(value_) + ", minus " + std::to_string(n) +
                         "); kept at 0");
    value_ = 0;
    return;
  }
  value_ -= n;
}
