#pragma once
// The floating number over a popped block: rises and fades for movingTime seconds, then goes.
#include "core/EColor.h"
#include "core/EDirection.h"
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class WorldText;
}

class ScoreMovement : public engine::Component {
 public:
  float movingTime = 0.5f;
  EDirection movingDirection = EDirection::UP;  // not used
  float _preSpeed = 1;
  float heightValue = 10;  // px of the canvas, raised once at the start

  void Setting(engine::Vector2Int matrix, EDirection direction, int score, EColor color);
  static engine::Color ScoreColor(EColor color);

  bool isMoving() const { return _isMoving; }
  engine::WorldText* text() const { return _score.get(); }

 protected:
  void FixedUpdate() override;

 private:
  engine::Ref<engine::WorldText> _score;
  float _preTime = 0;
  bool _isMoving = false;
};
