#pragma once
// The clam: opens at its last layer, and shows it on every hit from then on, taken or not.
#include "blocks/ObstacleBlock.h"

#include <vector>

#include "engine/core/Ref.h"

class Clam : public ObstacleBlock {
 public:
  engine::Ref<engine::SpriteRenderer> clamRender;
  engine::Ref<engine::SpriteRenderer> leafRender;
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
  engine::Ref<engine::SpriteRenderer> Image_Top;
  std::vector<int> correctionValue;   // each renderer's order above 400, as first set

  void Init() override;
  void ClamSortingOrder();   // animation event
  void SetHighlight(bool value) override;
  void BombPop() override;
  void SidePop(EColor _color, EDirection _direction) override;

 protected:
  void Awake() override;

 private:
  void Opened();
};
