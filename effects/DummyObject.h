#pragma once
// The extra picture a fresh rhombus or colour bomb carries; lifted above the tutorial dimmer on demand.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

class DummyObject : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> dummyRenderer;

  void SetHighlight(bool value);
  void Clear();

 protected:
  void Start() override;
};
