#pragma once
// The game camera's moves between the 9x9 windows of a multi-SubMap stage. Every timed move ends by
// restarting the turn, which is how play resumes after a change of SubMap.
#include <functional>

#include "engine/Math.h"
#include "engine/core/Component.h"

class CameraWork : public engine::Component {
 public:
  static inline bool IsMoving = false;
  // The turn machine's restart ("POP"); installed by the game scene, none in a viewing scene or a test.
  static inline std::function<void()> onMoveEnd;

  void Move(engine::Vector2 destination, float duration);
  void SetPosition(engine::Vector2 position);

 protected:
  void Awake() override;
  // A move killed with its scene never reaches its end; the next stage must not wait on it.
  void OnDestroy() override;
};
