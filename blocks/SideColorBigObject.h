#pragma once
// BIG_SIDE_COLOR: one coloured part per pop phase; a side pop must match a part's colour.
#include "blocks/BigObject.h"

class SideColorBigObject : public BigObject {
 public:
  void SetHighlight(bool value) override { LiftRenderers(value); }
  void Setting(EColor _color, engine::Vector2Int _matrix, engine::Vector2Int _size) override;
  void SidePop(EColor _color, EDirection, engine::Vector2Int) override;
  void BombPop(engine::Vector2Int) override;
  void Damaged() override;
  void Clear() override;

 private:
  void Take(BigObjectSub* part);
  bool cleared = false;
};
