#pragma once
// The lava creator: never broken by hits; a hit only makes it rest for the next obstacle turn.
#include "blocks/ObstacleBlock.h"
#include "board/Highlight.h"
#include "engine/core/Ref.h"

class ObLavaCreator : public ObstacleBlock {
 public:
  bool IsDamaged = false;
  engine::Ref<Highlight> highlight;

  void SetProperty(const BlockProperty* blockProperty) override {
    ObstacleBlock::SetProperty(blockProperty);
    if (Highlight* h = highlight.get()) h->Init();
  }
  void BombPop() override { IsDamaged = true; }
  void SidePop(EColor, EDirection) override { IsDamaged = true; }
  void BombSidePop() override { IsDamaged = true; }
  void ActiveAbility() override {}
  void SetHighlight(bool value) override {
    ObstacleBlock::SetHighlight(value);
    if (Highlight* h = highlight.get()) h->SetHighlight(value);
  }
};
