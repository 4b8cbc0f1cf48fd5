#pragma once
// The board effects' object templates (rockets, big blasts, the colour-bomb objects and bolts, bursts),
// built in code, and the pool entries a play scene lists for them.
#include <memory>
#include <string>
#include <vector>

#include "effects/ParticlePrefab.h"

class AnimationManager;
class DynamicObjectPool;
namespace engine {
class Transform;
}

class EffectTemplates {
 public:
  // Made outside the pool, through ParticleManager's template fields.
  static constexpr const char* kHintParticle = "HintArrow";
  static constexpr const char* kScoreStarParticle = "ScoreStarParticle";
  static constexpr const char* kTimeBombIceParticle = "TimeBombIceParticle";
  static constexpr const char* kTimeBombLavaParticle = "TimeBombLavaParticle";
  static constexpr const char* kBoltHit = "RainbowHit";
  static constexpr int kBurstLayers = 6;   // bursts per (kind, colour): hit points 0 to 5

  static void Register();   // once; later calls do nothing
  static const std::vector<std::string>& Names();
  // Lists every effect template in the pool (copies under `parent`); call before the pool's Init.
  static void AddToPool(DynamicObjectPool& pool, engine::Transform* parent, int copies = 0);
  // The four booster animations (hammer, cross, circle, colour), built once under `parent`, inactive, and
  // handed to the effect spawner; each lowers AnimCount at its end and hides itself.
  static void AddBoosterAnimations(AnimationManager& animations, engine::Transform* parent);
  // The burst table of the particle manager: a burst for every kind but plain blocks, by colour and layer.
  // Built once and shared by every board scene (some 3,300 names).
  static std::shared_ptr<const std::vector<ParticlePrefab>> BurstTable();
};
