#include "blocks/Clam.h"

#include "blocks/PieceSound.h"

void Clam::Opened() {
  if (hp != 1) return;
  PlayClip(&SoundManager::clamOpen);
  SetAnimTrigger("Damage");
}

void Clam::BombPop() {
  ObstacleBlock::BombPop();
  if (!IsInPool()) Opened();
}

void Clam::SidePop(EColor _color, EDirection _direction) {
  ObstacleBlock::SidePop(_color, _direction);
  if (!IsInPool()) Opened();
}
