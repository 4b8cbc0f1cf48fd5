#pragma once
// One rail cell of a stage: its place in a chain and how it carries blocks; the moving comes with rails.
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameTile;

struct RailProperty {
  int power = 0;
  bool isRemove = false;
  int order = 0;
  int railKind = 0;
};

struct RailOnMatrix {
  engine::Vector2Int matrix{0, 0};
  RailProperty property;
};

class Rail : public engine::Component {
 public:
  engine::Ref<GameTile> tile;
  RailOnMatrix railOnMatrix;

  void Setting(GameTile* _tile, const RailOnMatrix& _railOnMatrix);
};
