#pragma once
// One row of the burst table: the bursts of one kind, by colour.
#include <string>
#include <vector>

#include "core/EID.h"
#include "effects/ParticleColorMatrix.h"

struct ParticlePrefab {
  std::string name;   // a label only
  EID id = EID::NONE;
  std::vector<ParticleColorMatrix> particleColors;
};
