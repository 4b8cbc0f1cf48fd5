/*
 * Turns game events into effect objects placed at a position. ShowParticle takes gem pops from
 * EffectPool by name and looks other bursts up by id, colour and hit-point index, while the
 * remaining creators each instantiate one fixed template. Callers must expect null from all of
 * them, as a template may be unset or yield no object.
 */
#include "effects/ParticleManager.h"

#include "effects/EffectPool.h"
#include "engine/core/GameObject.h"

using engine::GameObject;
using engine::Vector3;

GameObject* ParticleManager::ShowParticle(EID id, EColor color, int hp, Vector3 position) {
  // Recorded ahead of every early return, so calls that show nothing are logged too.
  shown.push_back({id, color, hp, position});
  if (!particles) return nullptr;
  if (id == EID::NORMAL) {
    // The colour's numeric value completes the pool name: a value of 3 asks for Particle_Jewel3.
    // The hit-point index plays no part for gems.
    GameObject* gem = EffectPool::Take("Particle_Jewel" + std::to_string(static_cast<int>(color)), true);
    if (gem) gem->transform().SetPosition(position);
    return gem;
  }
  // Must precede the cast to size_t below, which would turn a negative index into a huge one.
  if (hp < 0) return nullptr;
  for (const ParticlePrefab& row : *particles) {
    if (row.id != id) continue;
    for (const ParticleColorMatrix& entry : row.particleColors) {
      // A wrong colour or a list too short for hp only skips this entry, so a later entry, or a
      // later row with the same id, can still match.
      if (entry.color != color || hp >= static_cast<int>(entry.particleObj.size())) continue;
      const engine::TemplateRef& templ = entry.particleObj[static_cast<size_t>(hp)];
      if (templ.name.empty()) return nullptr;   // an empty entry ends the search
      GameObject* burst = engine::Instantiate(templ, particleTransform.get());
      if (burst) burst->transform().SetPosition(position);
      return burst;
    }
  }
  return nullptr;
}

GameObject* ParticleManager::CreateParticles(engine::Transform& blocktransform, EDirection direction) {
  GameObject* arrow = hintParticle.name.empty() ? nullptr : engine::Instantiate(hintParticle);
  if (!arrow) return nullptr;
  Vector3 at = blocktransform.position();
  // Rotation about z with up as 0: left is a quarter turn counter-clockwise, right the opposite,
  // down a half turn.
  float angle = 0;
  switch (direction) {
    case EDirection::UP: at.y += 0.4f; break;
    case EDirection::LEFT: at.x -= 0.4f; angle = 90; break;
    case EDirection::RIGHT: at.x += 0.4f; angle = -90; break;
    case EDirection::DOWN: at.y -= 0.4f; angle = 180; break;
    // Any other direction returns the arrow as instantiated, neither moved nor turned.
    default: return arrow;
  }
  arrow->transform().SetPosition(at);
  arrow->transform().SetEulerAngles(Vector3(0, 0, angle));
  return arrow;
}

void ParticleManager::DestroyParticle(GameObject* obj) {
  if (obj) engine::Destroy(*obj);
}

GameObject* ParticleManager::MakeAt(const engine::TemplateRef& templ, Vector3 position) {
  if (templ.name.empty()) return nullptr;
  GameObject* obj = engine::Instantiate(templ);
  if (obj) obj->transform().SetPosition(position);
  return obj;
}

GameObject* ParticleManager::CreateStarPartice(Vector3 position) { return MakeAt(scoreStarParticle, position); }
GameObject* ParticleManager::CreateActiveTimeIcePartice(Vector3 position) { return MakeAt(activeTimeBombIce, position); }
GameObject* ParticleManager::CreateActiveTimeLavaPartice(Vector3 position) { return MakeAt(activeTimeBombLava, position); }
