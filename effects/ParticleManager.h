#pragma once
// The board's particle bursts: gem pops from the pool, everything else from the authored burst table.
#include <memory>
#include <string>
#include <vector>

#include "core/EColor.h"
#include "core/EDirection.h"
#include "core/EID.h"
#include "core/Singleton.h"
#include "effects/ParticlePrefab.h"
#include "engine/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

class ParticleManager : public Singleton<ParticleManager> {
 public:
  engine::Ref<engine::Transform> particleTransform;
  std::shared_ptr<const std::vector<ParticlePrefab>> particles;   // no table: no bursts at all
  engine::TemplateRef hintParticle;
  engine::TemplateRef scoreStarParticle;
  engine::TemplateRef activeTimeBombIce;
  engine::TemplateRef activeTimeBombLava;

  // Every ShowParticle call, shown or not, for tests and logs.
  struct Shown {
    EID id;
    EColor color;
    int hp;
    engine::Vector3 position;
  };
  std::vector<Shown> shown;

  // The burst made by the call, or null when none fits.
  engine::GameObject* ShowParticle(EID id, EColor color, int hp, engine::Vector3 position);
  // The swap-hint arrow beside the block, pointing toward `direction`.
  engine::GameObject* CreateParticles(engine::Transform& blocktransform, EDirection direction);
  void DestroyParticle(engine::GameObject* obj);
  engine::GameObject* CreateStarPartice(engine::Vector3 position);
  engine::GameObject* CreateActiveTimeIcePartice(engine::Vector3 position);
  engine::GameObject* CreateActiveTimeLavaPartice(engine::Vector3 position);

 private:
  static engine::GameObject* MakeAt(const engine::TemplateRef& templ, engine::Vector3 position);
};
