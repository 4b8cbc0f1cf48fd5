/*
 * Keeps one cell's board position, kind and drop direction as plain values. Until Setting replaces
 * all three at once, the kind reads NORMAL and the direction DOWN; the two setters change one
 * value each and leave the position alone.
 */
#pragma once
// Layout record of one cell; the stage editor's cell model uses it too.
#include "core/EDirection.h"
#include "core/ETileKind.h"
#include "engine/Math.h"

class Tile {
 public:
  void Setting(engine::Vector2Int _matrix, ETileKind _tileKind, EDirection _direction) {
    matrix = _matrix;
    tileKind = _tileKind;
    dropDirection = _direction;
  }
  void SetTileKind(ETileKind kind) { tileKind = kind; }
  void SetDropDirection(EDirection direction) { dropDirection = direction; }

  engine::Vector2Int Matrix() const { return matrix; }
  ETileKind TileKind() const { return tileKind; }
  EDirection DropDirection() const { return dropDirection; }

 private:
  engine::Vector2Int matrix;
  ETileKind tileKind = ETileKind::NORMAL;
  EDirection dropDirection = EDirection::DOWN;
};
