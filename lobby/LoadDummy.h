#pragma once
// The first scene's only component: hands over to the loading scene.
#include "engine/core/Component.h"

class LoadDummy : public engine::Component {
 public:
  static constexpr float kWaitSeconds = 0.1f;

 protected:
  void Start() override { StartSequence(Dummy()); }

 private:
  engine::Sequence Dummy();
};
