#pragma once
// A multi-cell object laid over a footprint of cells; its kinds are built with the big objects.
#include "core/EColor.h"
#include "core/EDirection.h"
#include "engine/Math.h"
#include "engine/core/Component.h"

class BigObject : public engine::Component {
 public:
  ~BigObject() override = default;

  EColor color = EColor::NONE;
  engine::Vector2Int matrix{0, 0};   // left-top cell of the footprint
  engine::Vector2Int size{0, 0};
  bool IsEndAnim = true;   // false while a part's break animation runs

  virtual void Setting(EColor _color, engine::Vector2Int _matrix, engine::Vector2Int _size) {
    color = _color;
    matrix = _matrix;
    size = _size;
  }
  engine::Vector2Int LeftTopPosition() const { return matrix; }
  // Ends one pop phase for the object.
  virtual void EndBomb() {}
  // A hit on one of its parts, at that part's cell; the kinds decide what it costs them.
  virtual void SidePop(EColor, EDirection, engine::Vector2Int) {}
  virtual void BombPop(engine::Vector2Int) {}
};
