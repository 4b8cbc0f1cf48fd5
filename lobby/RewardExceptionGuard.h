#pragma once
// Shown over the lobby while a rewarded video plays, so nothing behind it takes a press; it goes once the video
// has ended (the host also removes it on the back key or a pause).
#include "engine/core/Component.h"

class RewardExceptionGuard : public engine::Component {
 public:
  static void RegisterTemplate();

 protected:
  void Update() override;

 private:
  float idle_ = 0;
};
