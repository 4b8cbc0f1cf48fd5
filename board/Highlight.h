#pragma once
// Lifts pictures above the tutorial's dimmer: raises their sorting order by 1000 and frees them from the
// board's mask, then puts them back exactly where they were first recorded.
#include <vector>

#include "core/EDepth.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

class Highlight : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> targetRenderers;
  EDepth depth = EDepth::NORMAL;
  std::vector<int> correctList;  // each target's order as first recorded

  // Records the targets' orders once; later calls keep the first record.
  void Init();
  void SetHighlight(bool value);

  // The object's Highlight; one over all its pictures (base depth 0) is added when it has none.
  static Highlight& On(engine::GameObject& go);
};
