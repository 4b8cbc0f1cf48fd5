/*
 * Waits Timer seconds from Start, then offers the object to EffectPool, asking for destruction if
 * the pool refuses it.
 */
#include "effects/ParticleUnit.h"

#include "effects/EffectPool.h"
#include "engine/core/GameObject.h"

namespace {
engine::Sequence Live(ParticleUnit* self, float seconds) {
  co_await engine::WaitSeconds{seconds};
  EffectPool::GiveBack(self->gameObject(), EffectPool::Refused::Destroy);
}
}  // namespace

void ParticleUnit::Start() { StartSequence(Live(this, Timer)); }
