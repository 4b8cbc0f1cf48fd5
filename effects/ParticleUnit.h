#pragma once
// Gives its burst back to the pool (or destroys it) a fixed time after the burst first runs.
#include "engine/core/Component.h"

class ParticleUnit : public engine::Component {
 public:
  float Timer = 0.5f;

 protected:
  void Start() override;
};
