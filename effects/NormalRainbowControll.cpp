/*
 * Reaches the shake through the AnimEventListener on the animated object and the burst through the
 * ParticleManager singleton. Either may be absent, and then only that effect is dropped.
 */
#include "effects/NormalRainbowControll.h"

#include "effects/AnimEventListener.h"
#include "effects/ParticleManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace {
// Initialising this constant performs the registration before any state behaviour is looked up by
// name at run time.
const bool kRegistered = engine::StateBehaviours::Register<NormalRainbowControll>("NormalRainbowControll");
}

void NormalRainbowControll::OnStateEnter(engine::Animator& animator, const engine::StateInfo&) {
  if (auto* listener = animator.gameObject().GetComponent<AnimEventListener>())
    listener->BoardShaking(0.5f, 0.05f);
  else
    engine::Log::Once("NormalRainbowControll.noListener", engine::LogLevel::Warning,
                      "NormalRainbowControll: \"" + animator.gameObject().name() + "\" has no AnimEventListener");
}

void NormalRainbowControll::OnStateExit(engine::Animator& animator, const engine::StateInfo&) {
  if (ParticleManager* pm = ParticleManager::GetInstance())
    pm->ShowParticle(EID::COLOR_BOMB, EColor::NONE, 0, animator.transform().position());
  // The burst above takes its position from this object, so destruction comes last; it happens
  // even without a ParticleManager.
  engine::Destroy(animator.gameObject());
}
