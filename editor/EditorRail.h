#pragma once
// A rail drawn on an on-screen cell: its kind's picture tinted by its order, with entry and exit arrows.
#include <vector>

#include "core/EDirection.h"
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

struct DirectionPosition {
  EDirection direction = EDirection::NONE;
  engine::Vector2 position;
  engine::Vector3 rotation;
};

class EditorRail : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> mainSprite, nextDirection, preDirection;
  std::vector<DirectionPosition> nextPosition, prePosition;
  float alpha = 0.5f;
  int order = 0;

  void SetMainSprite(std::shared_ptr<const engine::Sprite> sprite);
  void SetOrderSprite(int order);
  void Setting(EDirection nextD, EDirection preD);

  static engine::Color OrderColor(int order);        // the rail picture's tint
  static engine::Color OrderButtonColor(int order);  // the panel's order buttons
};

// The number shown on a tunnel marker.
class EditorTunnelCount : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  int count = -1;
  void SetCount(int _count);
};
