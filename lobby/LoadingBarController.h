#pragma once
// The start-up loading bar: its fill climbs 0.05 a frame towards the target and says when it is there.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class LoadingBarController : public engine::Component {
 public:
  static constexpr float kStep = 0.05f;

  engine::Ref<engine::ui::Image> _mImage;  // the bar picture, filled from 0 to `fill()`
  int _Persent = 0;                         // target in percent, written by the loading sequence
  bool _Checking = false;                   // set here once the fill has reached the target

  float fill() const { return fill_; }

 protected:
  void Awake() override { StartSequence(LoadingBarCheck()); }

 private:
  engine::Sequence LoadingBarCheck();
  float fill_ = 0;
};
