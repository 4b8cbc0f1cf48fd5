/*
 * Turns hits on the piece into mission progress, with an effect for each counted hit.
 */
#include "blocks/Actiniaria.h"

#include "blocks/PieceSound.h"
#include "effects/ParticleManager.h"
#include "engine/core/GameObject.h"
#include "play/StageManager.h"

void Actiniaria::Counted() {
  PlayClip(&SoundManager::CameraFalsh);
  if (ParticleManager* pm = ParticleManager::GetInstance())
    pm->ShowParticle(EID::ACTINIARIA, EColor::NONE, 0, transform().position());
  SetAnimTrigger("Damage");
  if (StageManager* st = StageManager::GetInstance()) st->CollectMission(EID::ACTINIARIA, EColor::NONE, &transform(), 0);
}

void Actiniaria::SidePop(EColor, EDirection) {
  if (!IsInPool()) Counted();
}

void Actiniaria::BombPop() {
  // IsBombed lets one blast count until BlockManager::BombEnd lowers it; SidePop has no such gate.
  if (IsInPool() || IsBombed) return;
  IsBombed = true;
  Counted();
}
