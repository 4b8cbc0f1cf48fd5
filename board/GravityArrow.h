#pragma once
// One arrow of the gravity hint: shown for a moment on its cell, then handed back to the pool.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

class GravityArrow : public engine::Component {
 public:
  static constexpr float kShowSeconds = 0.45f;

 protected:
  void OnEnable() override;

 private:
  engine::Sequence Life();
};
