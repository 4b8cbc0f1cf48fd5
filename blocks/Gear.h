#pragma once
// A 3x3 gear: its eight ring cells turn around the core.
#include <vector>

#include "blocks/BigObject.h"
#include "engine/core/Ref.h"

class GameBlock;
class GameTile;

class Gear : public BigObject {
 public:
  std::vector<engine::Ref<GameTile>> tiles;   // clockwise from the left-top
  engine::Ref<GameBlock> core;
  bool isClockwise = true;

  void AddTiles(const std::vector<GameTile*>& list);
  void Setting(GameBlock* _core, bool _isClockwise);
  using BigObject::Setting;
  // Turning (GearTurn.cpp): one step of the ring, and the reversal by a tap on the core.
  void Moving();
  void ChangeDirection();
};
