#pragma once
// One colour of a burst-table row: a burst template per hit-point index (an empty name is an empty entry).
#include <vector>

#include "core/EColor.h"
#include "engine/core/Templates.h"

struct ParticleColorMatrix {
  EColor color = EColor::NONE;
  std::vector<engine::TemplateRef> particleObj;
};
