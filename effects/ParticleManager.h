#pragma once
// The play scene's particle spawner. The effects module draws the particles; until then each call is
// recorded and nothing is shown.
#include <string>
#include <vector>

#include "core/EColor.h"
#include "core/EID.h"
#include "core/Singleton.h"
#include "engine/Math.h"

class ParticleManager : public Singleton<ParticleManager> {
 public:
  struct Shown {
    EID id;
    EColor color;
    int hp;
    engine::Vector3 position;
  };
  std::vector<Shown> shown;

  void ShowParticle(EID id, EColor color, int hp, engine::Vector3 position) { shown.push_back({id, color, hp, position}); }
};
