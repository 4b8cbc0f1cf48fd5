#pragma once
// Marker: the object's root survives scene loads from its first frame on.
#include "engine/core/GameObject.h"

class DontDestroy : public engine::Component {
 protected:
  void Start() override;
};
