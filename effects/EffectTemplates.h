#pragma once
// The board effects' object templates (rockets, big blasts, the colour-bomb objects and bolts, bursts),
// built in code, and the pool entries a play scene lists for them.
#include <string>
#include <vector>

class DynamicObjectPool;
namespace engine {
class Transform;
}

class EffectTemplates {
 public:
  static void Register();   // once; later calls do nothing
  static const std::vector<std::string>& Names();
  // Lists every effect template in the pool (copies under `parent`); call before the pool's Init.
  static void AddToPool(DynamicObjectPool& pool, engine::Transform* parent, int copies = 0);
};
