#include "blocks/ChameleonBlock.h"

#include "board/GameTile.h"
#include "effects/AnimationManager.h"
#include "effects/ParticleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void ChameleonBlock::Awake() {
  ObstacleBlock::Awake();
  BindEvent("ChameleonAnimEnd", &ChameleonBlock::ChameleonAnimEnd);
}

void ChameleonBlock::Setting(EColor _color, EID _id, int _hp, int _etc) {
  ObstacleBlock::Setting(_color, _id, _hp, _etc);
  isFirst = true;
}

void ChameleonBlock::ActiveAbility() {
  if (id != EID::CHAMELEON || holding) return;
  EColor next = color;
  while (next == color) next = static_cast<EColor>(engine::Random::Range(0, 5));
  holding = true;
  ++AnimationManager::AnimCount;
  SetAnimTrigger("Chameleon");
  color = next;
  isFirst = false;
  ApplySprite();
  if (ParticleManager* pm = ParticleManager::GetInstance())
    pm->ShowParticle(EID::CHAMELEON, EColor::NONE, 0, transform().position() + engine::Vector3(0.03f, -0.17f, 0));
  // No animation state would ever be left: the change ends at once.
  if (!animator) ChameleonAnimEnd();
}

void ChameleonBlock::ChameleonAnimEnd() {
  if (!holding) return;
  holding = false;
  --AnimationManager::AnimCount;
}

void ChameleonBlock::PopSpecial() {
  // A fresh special of a match keeps its place through the pop phase that made it.
  if (isMasterBlock) return;
  GameTile* t = Tile();
  if (t) t->RegisterBombPop(this);
  t = Tile();
  if (!t) return;
  t->RegisterFloorPop();
  t->RemoveBlock(this);
  Remove();
  Clear();
  tile = engine::Ref<GameTile>();
}

void ChameleonBlock::Pop(bool isShowParticle) {
  if (IsInPool()) return;
  GameTile* t = Tile();
  if (GameBlock* cover = t ? t->GetTopBlockOrNull() : nullptr; cover && cover->ID() == EID::JAIL) {
    cover->Pop(true);
    return;
  }
  if (id == EID::CHAMELEON) {
    if (t) t->RegisterFloorPop();
    ObstacleBlock::Pop(isShowParticle);
    return;
  }
  PopSpecial();
}

void ChameleonBlock::BombPop() {
  if (IsInPool()) return;
  if (id == EID::CHAMELEON) {
    if (GameTile* t = Tile()) t->RegisterFloorPop();
    ObstacleBlock::BombPop();
    return;
  }
  PopSpecial();
}

void ChameleonBlock::Clear() {
  ChameleonAnimEnd();
  GameBlock::Clear();
}
