#include "blocks/Fizz.h"

#include "board/GameTile.h"
#include "effects/AnimationManager.h"
#include "effects/ParticleManager.h"
#include "engine/core/GameObject.h"

void Fizz::Awake() {
  ObstacleBlock::Awake();
  BindEvent("ActiveBomb", &Fizz::ActiveBomb);
}

void Fizz::Init() {
  ObstacleBlock::Init();
  isBomb = false;
}

void Fizz::Hit(bool bomb, EColor color, EDirection direction) {
  if (isBomb) return;
  if (hp >= 2) {
    bomb ? ObstacleBlock::BombPop() : ObstacleBlock::SidePop(color, direction);
    return;
  }
  if (hp != 1 || !Tile()) return;
  isBomb = true;
  holding = true;
  ++AnimationManager::AnimCount;
  if (ParticleManager* pm = ParticleManager::GetInstance()) pm->ShowParticle(id, color, hp, transform().position());
  // Without an animation nothing would ever end it: the blast comes at once.
  if (!animator) {
    ActiveBomb();
    return;
  }
  SetAnimTrigger("Destroy");
}

void Fizz::BombPop() { Hit(true, EColor::NONE, EDirection::NONE); }
void Fizz::SidePop(EColor _color, EDirection _direction) { Hit(false, _color, _direction); }

void Fizz::ActiveBomb() {
  if (!holding) return;
  holding = false;
  if (GameTile* t = Tile()) t->RegisterBombPop(this);
  IsBombed = false;
  ObstacleBlock::BombPop();
  // The blast is spent whatever the cell took this pop phase: a fizz left standing here would ignore every
  // later hit.
  if (!IsInPool() && Tile()) {
    hp = 0;
    AddScoreAtCell(25);
    Removal();
  }
  isBomb = false;
  --AnimationManager::AnimCount;
}

void Fizz::Clear() {
  if (holding) {
    holding = false;
    --AnimationManager::AnimCount;
  }
  ObstacleBlock::Clear();
}
