/*
 * Side pops and bomb pops both end in the private Hit, which takes no colour, direction or cell,
 * so where a blow lands makes no difference.
 */
#pragma once
// BIG_SIDE: one part breaks per pop phase, whatever hits it.
#include "blocks/BigObject.h"

class SideBigObject : public BigObject {
 public:
  void SetHighlight(bool value) override { LiftRenderers(value); }
  bool isRemove = false;

  void Setting(EColor _color, engine::Vector2Int _matrix, engine::Vector2Int _size) override;
  void SidePop(EColor, EDirection, engine::Vector2Int) override { Hit(); }
  void BombPop(engine::Vector2Int) override { Hit(); }
  void Damaged() override;
  void Clear() override;

 protected:
  void Update() override;

 private:
  void Hit();
};
