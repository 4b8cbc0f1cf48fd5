/*
 * Wraps the pool and sound singletons so that callers need not check whether either exists.
 */
#include "effects/EffectPool.h"

#include <string>

#include "core/DynamicObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

engine::GameObject* EffectPool::Take(std::string_view name, bool reuse) {
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  engine::GameObject* obj = pool ? pool->GetObjectForType(name, reuse) : nullptr;
  // The log key contains the name, so each missing template gets its own single warning.
  if (!obj)
    engine::Log::Once("effect-template:" + std::string(name), engine::LogLevel::Warning,
                      "Effects: no pool copy of \"" + std::string(name) + "\"; that effect is not shown");
  return obj;
}

void EffectPool::GiveBack(engine::GameObject& obj, Refused fallback) {
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  // A false result means the pool did not take the object, so it is handled as if there were no
  // pool.
  if (pool && pool->PoolObject(obj, false)) return;
  if (fallback == Refused::Deactivate)
    obj.SetActive(false);
  else
    engine::Destroy(obj);
}

void EffectPool::PlaySound(SoundManager::Clip SoundManager::*clip) {
  // The member pointer is applied only once an instance is known to exist.
  if (SoundManager* sm = SoundManager::GetInstance()) sm->Play(sm->*clip);
}
