/*
 * Start draws a lifetime once, and a sequence waits it out before handing the object back.
 */
#include "effects/AutoDestroy.h"

#include "effects/EffectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {
engine::Sequence Live(AutoDestroy* self, float seconds) {
  co_await engine::WaitSeconds{seconds};
  EffectPool::GiveBack(self->gameObject(), EffectPool::Refused::Destroy);
}
}  // namespace

void AutoDestroy::Start() {
  // Reversed bounds are not drawn from: a minimum of 2 with a maximum of 1 gives 2.
  destroyTime = minTime > maxTime ? minTime : engine::Random::Effects().Range(minTime, maxTime);
  StartSequence(Live(this, destroyTime));
}
