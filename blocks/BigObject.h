#pragma once
// A multi-cell object laid over a footprint of cells; its kinds are built with the big objects.
#include "engine/core/Component.h"

class BigObject : public engine::Component {
 public:
  ~BigObject() override = default;
};
