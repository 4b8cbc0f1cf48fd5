#pragma once
// Gives its object back to the pool (or destroys it) after a random lifetime drawn when it first runs.
#include "engine/core/Component.h"

class AutoDestroy : public engine::Component {
 public:
  float minTime = 0;
  float maxTime = 1;
  float destroyTime = 0;

 protected:
  void Start() override;
};
