#pragma once
// BIG_SIDE_DIRECTION: parts keyed by cell and side, every hit counts; emptied, it waits as a rainbow box
// for the next obstacle phase.
#include "blocks/BigObject.h"

class SideDirectionBigObject : public BigObject {
 public:
  bool isQueued = false;

  void Setting(EColor _color, engine::Vector2Int _matrix, engine::Vector2Int _size) override;
  void SidePop(EColor, EDirection direction, engine::Vector2Int cell) override;
  void BombPop(engine::Vector2Int cell) override;
  void Damaged() override;
  void Clear() override;
};
