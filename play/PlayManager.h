#pragma once
// The game scene's start: frame rate, object pool, then the turn machine.
#include "core/Singleton.h"

class PlayManager : public Singleton<PlayManager> {
 protected:
  void Start() override;
};
