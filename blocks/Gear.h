#pragma once
// A 3x3 gear: its eight ring cells turn one step around the core at each gear turn; a tap on the core
// reverses it.
#include <vector>

#include "blocks/BigObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class GameBlock;
class GameTile;

class Gear : public BigObject {
 public:
  std::vector<engine::Ref<GameTile>> tiles;   // the ring, in turning order
  engine::Ref<GameBlock> core;
  bool isClockwise = true;
  engine::Ref<engine::SpriteRenderer> directionSprite;   // the core's own picture shows the turning direction
  std::shared_ptr<const engine::Sprite> clockwise;
  std::shared_ptr<const engine::Sprite> counterClockwise;

  void AddTiles(const std::vector<GameTile*>& list);
  void Setting(GameBlock* _core, bool _isClockwise);
  using BigObject::Setting;
  void ApplyGear();
  void ChangeDirection();
  void Moving();   // one step of the ring
  // Lifts the gear's pictures above the tutorial dimmer when `matrix` is its core or one of its ring cells.
  void SetHighlight(engine::Vector2Int matrix, bool value);
  using BigObject::SetHighlight;
};
