/*
 * Fills a rotation curve with random keys and starts a sequence that counts frame time.
 */
#include "effects/CoinMoveController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

void CoinMoveController::StartCurved() {
  _curve_rotation.AddKey(0, 0);
  // The last key lies at 0.6 s, the moment at which Run stops.
  for (float t : {0.15f, 0.3f, 0.45f, 0.6f})
    _curve_rotation.AddKey(t, static_cast<float>(engine::Random::Effects().Range(-25, 25)));
  StartSequence(Run());
}

engine::Sequence CoinMoveController::Run() {
  float t = 0;
  while (t < 0.6f) {
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
}
