#pragma once
// The relic pond: a relic under a cover; the relic shows above the cover only at the last layer.
#include "blocks/ObstacleBlock.h"
#include "engine/core/Ref.h"

class DuckPond : public ObstacleBlock {
 public:
  engine::Ref<engine::SpriteRenderer> duckRender;
  engine::Ref<engine::SpriteRenderer> coverRender;
  // Orders the relic and the cover round the piece's picture by the layers left.
  void DuckSortingLayer();
  void ApplySprite() override;
  void Attacked(int damage, bool isShowParticle) override;
  void SetHighlight(bool value) override;

 private:
  void Order(int base, bool lifted);
};
