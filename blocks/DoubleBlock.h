#pragma once
// The double block: heals back to 2 layers at the obstacle turn unless it was hit during the move.
#include "blocks/ObstacleBlock.h"
#include "core/SoundManager.h"
#include "engine/core/Ref.h"

class Highlight;

class DoubleBlock : public ObstacleBlock {
 public:
  bool isDamage = false;
  engine::Ref<engine::SpriteRenderer> doubleRenderer;
  SoundManager::Clip hitSound;
  SoundManager::Clip destroyObjSound;
  SoundManager::Clip recoverySound;
  engine::Ref<Highlight> highlight;

  void Init() override;
  void Attacked(int damage, bool isShowParticle) override;
  void ActiveAbility() override;
  void SetHighlight(bool value) override;
};
