#pragma once
// What the input module hands to the pointer hooks of a component.
#include "engine/Math.h"

namespace engine {

class Camera;
class GameObject;

struct PointerEvent {
  Vector2 position, delta;  // screen pixels, y up
  Camera* camera = nullptr;  // null: overlay UI
  GameObject* pressTarget = nullptr;
};

}  // namespace engine
